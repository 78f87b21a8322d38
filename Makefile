# make run:  install what is missing, build, start the game.
# make test: install what is missing, build with AddressSanitizer and UBSan, run every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build build-test deps bench screenshot clean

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
	@cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	@bench/run
	@bench/maze

screenshot: build
	@scripts/screenshot

clean:
	@rm -rf build build-test
