#pragma once
// The pages of the arrow, magnify, anti-alias and 3-D text tools: their stored descriptions,
// registered once by the first page made, and their form classes, registered by name.
void RegisterPictureToolPageResources();
// Also registers the tools' gallery demos, which the stop removes.
void RegisterPictureToolPages();
void StopPictureToolPages();
