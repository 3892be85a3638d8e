# The two commands a new user needs: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SCRATCH ?= $(CURDIR)/scratch

.PHONY: all build test run clean

all: build

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Starts CHOW43 in a scratch folder holding the bundled sample and CHOW.CFG.
run: build
	mkdir -p $(SCRATCH)
	cp examples/* $(SCRATCH)/
	cd $(SCRATCH) && $(CURDIR)/$(BUILD_DIR)/apps/chow43

clean:
	rm -rf $(BUILD_DIR) $(SCRATCH)

# Speed and memory against a copy baseline (see bench/run.py); sizes in MB.
.PHONY: bench
bench:
	python3 bench/run.py
