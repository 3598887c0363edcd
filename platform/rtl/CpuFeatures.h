#pragma once

// Whether the processor runs the 256-bit integer vector instructions (AVX2); asked once.
// Row loops written for them choose their path by it at run time.
bool CpuHasAvx2();
// Whether it runs the 512-bit ones with byte and word lanes and their 128- and 256-bit forms
// (AVX-512 F, BW and VL), whose masked stores write only the lanes asked for; asked once.
bool CpuHasAvx512();
