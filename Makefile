# The two commands a new user needs: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SCRATCH ?= $(CURDIR)/scratch
# Warnings as errors: CI builds with WERROR=ON.
WERROR ?= OFF

.PHONY: all configure build programs test run clean

all: build

# On every build, so that the BUILD_TYPE and WERROR given here apply to a
# build folder configured before, too.
configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCHOW_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The two programs alone, without the tests: all a run or an install needs.
programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target chow43 chowcfg

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Starts CHOW43 on the bundled sample in a scratch folder holding a copy of it
# and CHOW.CFG; `make run RUN_ARGS=` starts it at its prompt instead.
RUN_ARGS ?= SAMPLE.TXT
run: programs
	mkdir -p $(SCRATCH)
	cp examples/* $(SCRATCH)/
	cd $(SCRATCH) && $(CURDIR)/$(BUILD_DIR)/apps/chow43 $(RUN_ARGS)

clean:
	rm -rf $(BUILD_DIR) $(SCRATCH)

# Speed and memory against a copy baseline (see bench/run.py); sizes in MB.
# The 1 GB archives take a few minutes (never run in CI); BENCH_SIZES="10 200"
# leaves them out.
BENCH_SIZES ?= 10 200 1000
.PHONY: bench
bench:
	BENCH_SIZES="$(BENCH_SIZES)" python3 bench/run.py

# The whole test suite again with AddressSanitizer and UndefinedBehaviorSanitizer;
# the first report of either fails the run.
SANITIZE_DIR ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1 \
	UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

.PHONY: test-sanitize
test-sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHOW_SANITIZE=ON -DCHOW_WERROR=$(WERROR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Runs the whole of CHOW43 on fuzzed input for FUZZ_SECONDS (see fuzz/run.sh).
FUZZ_SECONDS ?= 300
.PHONY: fuzz
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh

# Installs the programs (stripped), their manual pages and the sample under
# PREFIX; DESTDIR, when set, stages the tree below it (for packagers).
PREFIX ?= /usr/local
.PHONY: install package
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# The Debian package, written into BUILD_DIR.
package: programs
	cd $(BUILD_DIR) && cpack -G DEB
