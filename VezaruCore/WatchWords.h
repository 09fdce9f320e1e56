#pragma once

// The watch's fixed sentences about the conversation and signing in, and
// how much of a conversation line it shows.
namespace WatchWords {
// Characters shown of a line that is not the newest, and of the newest.
inline constexpr int lineLimit = 200;
inline constexpr int lastLineLimit = 600;

inline constexpr char restInTalk[] = "The rest is on your iPhone, in Talk.";
inline constexpr char openOnPhone[] = "Open Vezaru on your iPhone";
inline constexpr char signInHint[] = "Your Watch signs in through your iPhone. Keep them close and open Vezaru there.";
} // namespace WatchWords
