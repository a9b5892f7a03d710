// Readings of a running process from /proc: CPU time, threads, status fields, mapped libraries.
#pragma once

#include <sys/types.h>

#include <string>

// The run time of every thread of the process so far, in ns (/proc/<pid>/task/*/schedstat,
// which counts nanoseconds where /proc/<pid>/stat counts 10 ms ticks).
long long proc_cpu_ns(pid_t pid);
long proc_threads(pid_t pid);
// A field of /proc/<pid>/status as a number (kB for the memory fields); -1 when absent.
long proc_status_field(pid_t pid, const std::string &name);
// Whether a file whose name contains part is mapped into the process.
bool proc_maps_has(pid_t pid, const std::string &part);
