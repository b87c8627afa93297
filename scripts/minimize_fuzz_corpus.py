#!/usr/bin/env python3
"""Picks a small kept corpus from a libFuzzer merge control file.

usage: minimize_fuzz_corpus.py <control file> <kept corpus dir> <most files>

The control file comes from `fuzz_<target> -merge=1 -use_counters=0 -merge_control_file=<file> <empty dir>
<kept dir> <found dir>`, so every input's features (FT lines) are its covered edges. The kept files stay;
found inputs are added greedily, each time the one covering most edges not yet covered, until the kept
directory holds the given number of files or no input adds an edge. Added files are named by their SHA-1,
as libFuzzer names them.
"""
import hashlib
import os
import shutil
import sys


def main():
    control, kept_dir, most = sys.argv[1], os.path.realpath(sys.argv[2]), int(sys.argv[3])
    with open(control) as handle:
        lines = handle.read().splitlines()
    count = int(lines[0])
    paths = lines[2:2 + count]
    features = {}
    for line in lines[2 + count:]:
        parts = line.split()
        if parts and parts[0] == "FT":
            features[int(parts[1])] = set(int(value) for value in parts[2:])

    covered = set()
    chosen = []
    candidates = []
    for index, path in enumerate(paths):
        if os.path.dirname(os.path.realpath(path)) == kept_dir:
            covered |= features.get(index, set())
            chosen.append(path)
        else:
            candidates.append(index)

    added = 0
    while len(chosen) < most and candidates:
        best = max(candidates, key=lambda index: (len(features.get(index, set()) - covered), -os.path.getsize(paths[index])))
        gain = features.get(best, set()) - covered
        if not gain:
            break
        covered |= gain
        candidates.remove(best)
        chosen.append(paths[best])
        with open(paths[best], "rb") as handle:
            name = hashlib.sha1(handle.read()).hexdigest()
        shutil.copyfile(paths[best], os.path.join(kept_dir, name))
        added += 1

    print("%s: %d files kept (%d added), %d edges covered" % (os.path.basename(kept_dir), len(chosen), added, len(covered)))


if __name__ == "__main__":
    main()
