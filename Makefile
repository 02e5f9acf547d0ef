# The two commands of the README. Each installs what is missing, then builds.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
GEN = -G Ninja
FUZZ_SECONDS ?= 60

.PHONY: play test deps configure build build-asan bench fuzz reference-images clean

# The local game server runs on a free loopback port while the game plays.
# Only the game and the server are built: the tests and benches wait for
# `make test` and `make bench`.
play: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target zanfora localserver
	BUILD=$(BUILD) tools/localserver/run.sh play ./$(BUILD)/zanfora $(PLAY_ARGS)

# The fuzz targets run first, so the test runner's summary closes the output.
# The plain build's tests include one short run of every bench.
test: deps build build-asan
	tools/run-fuzzers.sh $(FUZZ_SECONDS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

deps:
	@tools/install-deps.sh

# Warnings are errors in every build made here, CI's included; a folder made
# without that setting is configured again.
configure:
	@grep -qs '^ZF_WERROR:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZF_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	@grep -qs '^ZF_WERROR:BOOL=ON' $(ASAN_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DZF_SANITIZE=ON -DZF_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

fuzz: deps
	tools/run-fuzzers.sh $(FUZZ_SECONDS)

# Fails when a bench fails; BENCH_ARGS go to every bench binary.
bench: deps build
	tools/run-benches.sh $(BUILD)/bench/bench_* $(if $(BENCH_ARGS),-- $(BENCH_ARGS))

# Draws the reference pictures of the main screens again, into
# tests/reference/images, after a change of art or layout (look at them before
# committing them).
reference-images: build
	ZF_UPDATE_REFERENCES=1 ctest --test-dir $(BUILD) -R '^ReferenceImages\.' --output-on-failure

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
