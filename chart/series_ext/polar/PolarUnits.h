#pragma once
// Start and end of the polar series unit: the first start registers the polar family in the
// gallery (the plain members and the Smith chart on "Extended", the polar grid and contour on
// "3D", the roses on "Other", the ternary series on "Stats") and the clock by name; the matching
// last end unregisters the gallery entries.
void StartPolarUnits();
void StopPolarUnits();
