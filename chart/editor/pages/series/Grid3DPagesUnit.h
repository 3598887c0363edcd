#pragma once
// The pages of the 3-D grid, palette, polar and ternary series, registered by name for the series
// form to find.
void StartGrid3DPagesUnit();
void StopGrid3DPagesUnit();
