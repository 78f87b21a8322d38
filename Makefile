# make run:  install what is missing, build, start the game.
# make test: install what is missing, build with AddressSanitizer and UBSan, run every test.
# make fuzz: build the data-file reader's fuzz target with clang and run it for FUZZ_SECONDS.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Twice as many test entries as cores: the desktop entries and the package check spend most of
# their time waiting on an X server, a window manager or dpkg's tools.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

FUZZ_SECONDS ?= 120

.PHONY: run test build build-test deps bench screenshot clean fuzz

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build --target ruvo -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display found. Start the game on a desktop, or without one: xvfb-run -a build/ruvo"; \
		exit 1; \
	fi
	@build/ruvo

build-test: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRUVO_SANITIZE=ON >/dev/null
	@cmake --build build-test -j$(JOBS)

test: build-test
	@cd build-test && QT_QPA_PLATFORM=offscreen ctest -j$(TEST_JOBS) --output-on-failure

# New inputs go to build-fuzz/corpus; the seeds in fuzz/corpus stay as they are. Inputs grow to
# 128 KiB, twice the reader's limit, and seeds lie around the limit itself.
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	@cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j$(JOBS)
	@mkdir -p build-fuzz/corpus build-fuzz/crashes
	@build-fuzz/fuzz_datafile build-fuzz/corpus fuzz/corpus -max_total_time=$(FUZZ_SECONDS) -max_len=131072 \
		-dict=fuzz/datafile.dict -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1

bench: build
	@bench/run
	@bench/maze
	@bench/stage-open
	@bench/memory
	@bench/countdown

screenshot: build
	@scripts/screenshot

clean:
	@rm -rf build build-test build-fuzz
