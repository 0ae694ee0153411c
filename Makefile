# Front door: `make demo` and `make check`. The real build is CMake; the
# scripts print only warnings, failures and the test summary.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
export JOBS
MAKEFLAGS += --no-print-directory

.PHONY: all setup build programs demo check test asan bench install package clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The programs alone, without the tests.
programs: setup
	@bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo programs

demo: programs
	@bash examples/demo.sh

test: build
	@bash scripts/test.sh build

asan: setup
	@bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 bash scripts/test.sh build-asan

check: test asan

# The programs, FLT_METH.RTF and the manual pages under $(PREFIX), below
# $(DESTDIR) when it is set.
PREFIX ?= /usr/local
install: setup
	@bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo programs manpages
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" | grep -v '^-- Install configuration:'

# The Debian package of the suite, in build/.
package: setup
	@bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo programs manpages
	@cd build && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
	@ls build/*.deb

bench:
	@WITH_BENCH=1 bash scripts/setup.sh
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench

clean:
	rm -rf build build-asan build-bench

# Fuzzing: clang's libFuzzer targets in build-fuzz/, each run FUZZ_SECONDS.
.PHONY: fuzz clean-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@WITH_FUZZ=1 bash scripts/setup.sh
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-fuzz --target fuzz_targets -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh build-fuzz

clean: clean-fuzz
clean-fuzz:
	rm -rf build-fuzz
