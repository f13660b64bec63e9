# Tarnwick's front door. `make run` and `make test` do every step a fresh Debian 12 machine
# needs: install the packages (scripts/setup), configure, build, then play or test.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_ARGS ?=
AUTOPLAY_SHOTS ?= build/autoplay
FUZZ_SECONDS ?= 600

WEB_JOBS ?= 4
WEB_PORT ?= 8080

.PHONY: all setup configure build run test asan debug fuzz format clean web serve-web test-web

all: build

setup:
	@scripts/setup

configure: setup
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): a bot plays one game headless."; \
	  echo "Its chronicle follows; a picture of each day goes to $(AUTOPLAY_SHOTS)/."; \
	  build/bin/tarnwick --headless --autoplay --games 1 --screenshots $(AUTOPLAY_SHOTS) $(RUN_ARGS); \
	else \
	  build/bin/tarnwick $(RUN_ARGS); \
	fi

# The web build's page test runs first when the web build is present (`make web` makes it).
test: build
	@if [ -f build-web/site/tarnwick.wasm ]; then \
	  $(MAKE) --no-print-directory test-web; \
	else \
	  echo "test-web skipped: no web build in build-web/site (make web builds it)"; \
	fi
	@ctest --preset default -j $(JOBS)

# The game for the browser in build-web/site: the libraries for emscripten (built once into
# build-web/prefix), the native build's baked data to preload, then the game itself.
web: configure
	@scripts/web-deps
	@cmake --build --preset default -j $(JOBS) --target tarnwick_data
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(WEB_JOBS)

serve-web:
	@node web/serve.mjs build-web/site $(WEB_PORT)

# Plays the page in headless Chromium (Debian's; playwright-core from npm, pinned in web/).
test-web:
	@cd web && npm ci --no-audit --no-fund --silent
	@node web/test/play.mjs

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# Each fuzz/corpus/<name>/ holds the seeds of the fuzzer fuzz_<name>. New inputs it finds go to
# build-fuzz/corpus/<name>/, crashes to fuzz/crashes/<name>/ (commit them: make test replays them).
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for seeds in fuzz/corpus/*/; do \
	  name=$$(basename $$seeds); \
	  mkdir -p build-fuzz/corpus/$$name fuzz/crashes/$$name; \
	  echo "fuzz_$$name: $(FUZZ_SECONDS) s"; \
	  build-fuzz/bin/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=fuzz/crashes/$$name/ build-fuzz/corpus/$$name $$seeds \
	    || exit 1; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-debug build-asan build-fuzz build-web/game build-web/site
