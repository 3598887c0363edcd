#pragma once
// How many processors the running process may use.

// The processors of the calling thread's affinity mask (taskset, cpusets); the online count when
// the mask cannot be read; at least 1.
int UsableProcessorCount();
