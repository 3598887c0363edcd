#pragma once
// The pages of the frame, banner, fader and link tools.

// Registers the four page classes by name.
void RegisterDisplayToolPages();
// Their rows among the tool gallery's demos.
void StartDisplayToolDemos();
void StopDisplayToolDemos();
