# The two commands of the README. Each installs what is missing, then builds.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
GEN = -G Ninja
FUZZ_SECONDS ?= 60

.PHONY: play test deps build build-asan bench fuzz clean

# The local game server runs on a free loopback port while the game plays.
play: deps build
	BUILD=$(BUILD) tools/localserver/run.sh play ./$(BUILD)/zanfora $(or $(PLAY_ARGS),--scene game)

# The fuzz targets run first, so the test runner's summary closes the output.
test: deps build build-asan
	tools/run-fuzzers.sh $(FUZZ_SECONDS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

deps:
	@tools/install-deps.sh

build:
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DZF_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

fuzz: deps
	tools/run-fuzzers.sh $(FUZZ_SECONDS)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
