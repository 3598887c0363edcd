#pragma once
// Also registers the tools' gallery demos, which the stop removes.
void RegisterPictureToolPages();
void StopPictureToolPages();
