// Where a running process spends its CPU, by object file (the executable, each library, the
// kernel), from perf's samples.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

// Samples the process for ms with perf, keeping perf's files in folder; each object file's share
// of the samples in percent. Empty when perf is missing or may not sample the process.
std::map<std::string, double> perf_shares(pid_t pid, int ms, const std::string &folder);
