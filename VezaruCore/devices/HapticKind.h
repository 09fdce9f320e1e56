#pragma once

// Whether a tactile word confirms an action or celebrates one. Only
// celebrations can be switched off.
enum class HapticKind { confirmation, celebration };
