#!/usr/bin/env bash
# Prints the number of jobs a build and a test run take: the value of
# CMAKE_BUILD_PARALLEL_LEVEL, all cores when it is unset. A value that can
# never work is refused on stderr in the name of the calling script (the
# first argument) with status 1, before the caller starts anything.
set -euo pipefail

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "$1: CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs of 1 or more, not \"$jobs\"" >&2
    exit 1
fi
echo "$jobs"
