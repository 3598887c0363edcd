#pragma once
// The pages of the tools, registered by name for the Tools tab to find, with their gallery demos.
void StartToolPagesUnit();
void StopToolPagesUnit();
