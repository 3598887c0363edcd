#pragma once
// The stored descriptions of the axis, band, statistics and other tool pages beyond the Tools tab's
// own set; registered once, by the first page made.
void RegisterExtraToolPageResources();
