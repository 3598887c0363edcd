#pragma once
// The pages of the standard series, registered by name for the series form to find.
void StartSeriesPagesUnit();
void StopSeriesPagesUnit();
