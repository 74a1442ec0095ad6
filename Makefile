# The two commands of the README: `make run` plays the game, `make test` builds and runs every test.
# Both install the missing Debian packages first: as root directly, otherwise through sudo (which
# asks for the password); only where there is no sudo do they print the apt-get line and stop.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
	nlohmann-json3-dev libssl-dev libsndfile1-dev libcurl4-openssl-dev libglm-dev libstb-dev \
	libsdl2-dev libsdl2-ttf-dev libcpp-httplib-dev libgl-dev libegl-dev libthai-dev \
	fonts-noto-core fonts-wqy-microhei clang libclang-rt-14-dev

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps bench check clean fuzz

run: build
	$(BUILD)/app/barricade $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBARRICADE_SANITIZE=ON -DBARRICADE_ENGINE_ONLY=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz

# Under libFuzzer for FUZZ_SECONDS each, from corpora of valid inputs: the reader of received
# versus messages, then the cloud saved game's content and the more-games configuration (built in
# a clang tree of their own, FUZZ_BUILD/tree); a crash or a sanitizer report fails it. New inputs
# go to the build folder only.
fuzz: deps
	mkdir -p $(FUZZ_BUILD)/versus_packet_corpus
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
	  tests/fuzz/versus_packet_fuzzer.cpp versus/versus_packets.cpp engine/core/enum_names.cpp \
	  -o $(FUZZ_BUILD)/versus_packet_fuzzer
	$(FUZZ_BUILD)/versus_packet_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4200 -print_final_stats=1 \
	  $(FUZZ_BUILD)/versus_packet_corpus tests/fuzz/versus_packet_corpus
	cmake -S . -B $(FUZZ_BUILD)/tree -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBARRICADE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD)/tree -j $(JOBS) --target cloud_content_fuzzer more_game_config_fuzzer
	for input in cloud_content more_game_config; do \
	  mkdir -p $(FUZZ_BUILD)/$${input}_corpus && \
	  $(FUZZ_BUILD)/tree/tests/fuzz/$${input}_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -print_final_stats=1 \
	    $(FUZZ_BUILD)/$${input}_corpus tests/fuzz/$${input}_corpus || exit 1; \
	done

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    as_root=""; \
	  elif command -v sudo >/dev/null 2>&1; then \
	    echo "Installing the missing packages through sudo:$$missing"; \
	    as_root="sudo"; \
	  else \
	    echo "Missing packages. Install them as root with:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	  $$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || \
	    { $$as_root apt-get update && $$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; }; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
