# Two entry points: `make run` (set up, build, start the game) and `make test` (set up, build, run every test).

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/install_dependencies.sh

configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/skidrift

# Tests that open a window need an X display: a virtual one when none is set.
test: build
	@if [ -n "$$DISPLAY" ]; then \
		cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS); \
	else \
		xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)'; \
	fi

# Benchmarks (not part of `make test`): every bench_* program, figures kept by hand in bench/results.md.
bench: build
	@bash scripts/run_benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
