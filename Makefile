# Two entry points: `make run` (set up, build, start the game) and `make test` (set up, build, run every test).

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench fuzz clean

all: build

setup:
	@bash scripts/install_dependencies.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/skidrift

# Tests that open a window need an X display: a virtual one when none is set. -noreset: the server otherwise
# resets whenever its last client leaves and drops the connections that arrive meanwhile.
test: build
	@if [ -n "$$DISPLAY" ]; then \
		cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS); \
	else \
		xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c 'cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)'; \
	fi

# Benchmarks (not part of `make test`): every bench_* program, figures kept by hand in bench/results.md.
bench: build
	@bash scripts/run_benchmarks.sh $(BUILD_DIR)

# Fuzzing (not part of `make test`, which only replays the kept corpora): every fuzz target built with clang's
# libFuzzer, AddressSanitizer and UBSan in a build of its own, each run for FUZZ_SECONDS, FUZZ_JOBS at once;
# FUZZ_TARGETS picks some (names without "fuzz_"). Fails on any finding. FUZZ_MERGE=1 fuzzes nothing and adds
# the most useful inputs found so far to the kept corpora (at most FUZZ_MAX_FILES, 50, per target).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_JOBS ?= 4
FUZZ_TARGETS ?=

fuzz: setup
	@bash scripts/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR)
