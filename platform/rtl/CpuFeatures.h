#pragma once

// Whether the processor runs the 256-bit integer vector instructions (AVX2); asked once.
// Row loops written for them choose their path by it at run time.
bool CpuHasAvx2();
