#pragma once
// The error point series pick their drawing order from the view angles.

// An angle in whole degrees folded into 0..359.
inline int degrees360(int value) { return ((value % 360) + 360) % 360; }
