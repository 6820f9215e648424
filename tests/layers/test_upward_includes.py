#!/usr/bin/env python3
"""An include that goes up a layer, however it is spelled, is refused: by scripts/check-layers on a copy
of src/ that holds it, and, where it is named from src/ without '..', by the compiler with a library's
own include path (a relative name is found beside the including file, and a '..' climbs out of the
link that shows the library's folder, so only the check can refuse those).

test_upward_includes.py CHECK SRC COMPILE_COMMANDS
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

CHECK, SRC, COMPILE_COMMANDS = sys.argv[1:4]

# (what gameplay writes, whether the compiler refuses it too): each reaches screens/, a higher layer.
UPWARD = [
    ('#include "screens/GamePanel.h"', True),
    ('#  include "screens/GamePanel.h"', True),
    ('# include <screens/GamePanel.h>', True),
    ('\t#\tinclude_next "screens/GamePanel.h"', False),  # the compiler takes it as an include, warning
    ('#include /* here */ "screens//GamePanel.h" // a comment', True),
    ('#\\\ninclude "screens/GamePanel.h"', True),
    ('#include <gameplay/../screens/GamePanel.h>', False),  # '..' leaves the folder's link for src/
    ('#include "../screens/GamePanel.h"', False),
    ('#  include "../screens/GamePanel.h"', False),
    ('#include "./../screens/GamePanel.h"', False),
    ('#include "../../src/screens/GamePanel.h"', False),
]
# Includes the check refuses for where they lead rather than for their layer.
ELSEWHERE = [
    ('#include "extra/Extra.h"', "src/gameplay/extra is in no layer"),
    ('#include "../../tests/Outside.h"', "outside src/"),
    ('#include "Nowhere.h"', "names no file of src/"),
    ('#include GAMEPLAY_HEADER', "cannot read"),
]

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def check(src):
    run = subprocess.run([CHECK, "--src", src], capture_output=True, text=True)
    return run.returncode, run.stderr


with tempfile.TemporaryDirectory() as tmp:
    copy = os.path.join(tmp, "src")
    shutil.copytree(SRC, copy, symlinks=True)
    os.makedirs(os.path.join(tmp, "tests"))
    open(os.path.join(tmp, "tests", "Outside.h"), "w").write("#pragma once\n")
    rc, err = check(copy)
    if rc != 0:
        sys.exit(f"the check refuses src/ as it is, so it cannot tell what refuses the probes:\n{err}")

    probe = os.path.join(copy, "gameplay", "UpwardProbe.cpp")
    for spelling, _ in UPWARD:
        open(probe, "w").write('#include "gameplay/Level.h"\n' + spelling + "\n")
        rc, err = check(copy)
        if rc == 0 or "src/gameplay (layer 9) includes src/screens (layer 11)" not in err \
                or "src/gameplay/UpwardProbe.cpp" not in err:
            fail(f"check-layers let {spelling!r} through (status {rc}):\n{err}")
    os.makedirs(os.path.join(copy, "gameplay", "extra"))
    open(os.path.join(copy, "gameplay", "extra", "Extra.h"), "w").write("#pragma once\n")
    for spelling, said in ELSEWHERE:
        open(probe, "w").write(spelling + "\n")
        rc, err = check(copy)
        if rc == 0 or said not in err:
            fail(f"check-layers let {spelling!r} through (status {rc}), or did not say {said!r}:\n{err}")

    # The compiler, with the command that builds a file of the library: a probe outside src/ sees
    # only what that library sees.
    commands = json.load(open(COMPILE_COMMANDS))

    def compile_as(folder, text):
        entry = next(e for e in commands if os.sep + os.path.join("src", folder, "") in e["file"])
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        out = args.index("-o")
        args = args[:out] + args[out + 2:]
        args = [a for a in args if a != entry["file"] and a != "-c"]
        source = os.path.join(tmp, "CompilerProbe.cpp")
        open(source, "w").write(text + "\n")
        run = subprocess.run(args + ["-fsyntax-only", source], cwd=entry["directory"],
                             capture_output=True, text=True)
        return run.returncode, run.stderr

    for folder, below in [("gameplay", '#include "app/GameDatas.h"'),
                          ("engine/tween", '#include "engine/core/Engine.h"')]:
        rc, err = compile_as(folder, below)
        if rc != 0:
            fail(f"a file of src/{folder} cannot include {below} below it, so the refusals prove nothing:\n{err}")
    for spelling, refused in UPWARD:
        if refused:
            rc, err = compile_as("gameplay", spelling)
            if rc == 0 or "GamePanel.h" not in err:
                fail(f"the compiler let {spelling!r} through in a file of src/gameplay (status {rc}):\n{err}")
    # Beside, not above: tween does not link input, though input is no higher.
    rc, err = compile_as("engine/tween", '#include "engine/input/Input.h"')
    if rc == 0:
        fail("the compiler let engine/tween include engine/input, which it does not link")

if failures:
    sys.exit(f"{len(failures)} includes were let through")
print(f"refused: {len(UPWARD) + len(ELSEWHERE)} includes by the check, "
      f"{sum(r for _, r in UPWARD) + 1} by the compiler")
