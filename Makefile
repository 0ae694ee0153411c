# Front door: `make demo` and `make check`. The real build is CMake.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build demo check test asan bench clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)

demo: build
	@bash examples/demo.sh

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

check: test asan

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
