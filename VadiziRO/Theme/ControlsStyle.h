#pragma once

// The stock controls the views use keep one look whatever the desktop asks for
// (a style named in the environment, the platform's default): the views import
// the Basic style by name, and pin() makes the style that Qt itself resolves at
// run time (the attached tool tips) the same one. Call before an engine loads.
namespace ControlsStyle {
void pin();
} // namespace ControlsStyle
