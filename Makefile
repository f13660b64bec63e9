# Tarnwick's front door. `make run` and `make test` do every step a fresh Debian 12 machine
# needs: install the packages (scripts/setup), configure, build, then play or test.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_ARGS ?=
AUTOPLAY_SHOTS ?= build/autoplay
FUZZ_SECONDS ?= 600
PREFIX ?= /usr/local
RELEASE_BUILD = build-release
SOAK_GAMES ?= 1000
SOAK_JOBS ?= 4
SOAK_KILLS ?= 100
# Any sanitizer report ends the process with a failing exit code; leaks are reported at exit.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=66 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=exitcode=67

WEB_JOBS ?= 4
WEB_PORT ?= 8080

.PHONY: all setup configure build run test lint asan soak debug fuzz format clean release install package \
  web serve-web test-web

all: build

setup:
	@scripts/setup

configure: setup
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): a bot plays one game headless,"; \
	  echo "on a throw-away profile (yours is not touched)."; \
	  echo "Its chronicle follows; a picture of each day goes to $(AUTOPLAY_SHOTS)/."; \
	  build/bin/tarnwick --headless --autoplay --games 1 --screenshots $(AUTOPLAY_SHOTS) $(RUN_ARGS); \
	else \
	  build/bin/tarnwick $(RUN_ARGS); \
	fi

# Every ctest test runs, then the page test when the web build is present (`make web` makes it);
# either failing fails the target, and neither hides the other.
test: build
	@status=0; \
	ctest --preset default -j $(JOBS) || status=1; \
	if [ -f build-web/site/tarnwick.wasm ]; then \
	  $(MAKE) --no-print-directory test-web || status=1; \
	else \
	  echo "test-web skipped: no web build in build-web/site (make web builds it)"; \
	fi; \
	exit $$status

# The game for the browser in build-web/site: the libraries for emscripten (built once into
# build-web/prefix), the native build's baked data and cut-down fonts to preload, then the game.
web: configure
	@scripts/web-deps
	@scripts/check-node
	@cmake --build --preset default -j $(JOBS) --target tarnwick_data tarnwick_web_fonts
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(WEB_JOBS)

serve-web:
	@node web/serve.mjs build-web/site $(WEB_PORT)

# Plays the page in headless Chromium (Debian's; playwright-core from npm, pinned in web/).
test-web:
	@scripts/check-node
	@cd web && npm ci --no-audit --no-fund
	@node web/test/play.mjs

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --preset debug -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# SOAK_GAMES autoplay games through the UI under the sanitizers, over SOAK_JOBS processes, then
# SOAK_KILLS kills at random moments, each followed by a restart that must resume the saved game.
# Chronicles, logs and profiles stay in build-asan/soak/.
soak: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target tarnwick tarnwick_data tarnwick_process_tests
	@$(SANITIZER_ENV) tests/e2e/soak_autoplay.sh build-asan/bin/tarnwick $(SOAK_GAMES) $(SOAK_JOBS) \
	  1000 build-asan/soak
	@$(SANITIZER_ENV) TARNWICK_KILL_ROUNDS=$(SOAK_KILLS) build-asan/bin/tarnwick_process_tests \
	  --gtest_filter='KillResumeTest.*'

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

# clang-format in check mode and clang-tidy (.clang-tidy) over every C++ file of src, tools,
# tests, bench and fuzz, LINT_JOBS files at a time; any finding fails. It needs the compile
# commands that configuring exports, not a build. LINT_FILES="a.cpp b.h" checks only those.
LINT_JOBS ?= $(JOBS)
LINT_FILES ?=
lint: configure
	@LINT_JOBS=$(LINT_JOBS) scripts/lint $(LINT_FILES)

clean:
	@rm -rf build build-debug build-asan build-fuzz $(RELEASE_BUILD) build-web/game build-web/site \
	  build-web/test-site

# The build players get (build-release/): without the cheat menu, tests or benchmarks, at -O2 like
# the tested default build (g++ 12 at -O3 reports false -Wrestrict warnings inside std::string).
# It is configured once, so a later `sudo make install` only finds it up to date.
$(RELEASE_BUILD)/build.ninja: | setup
	@cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DTARNWICK_CHEATS=OFF -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCHMARKS=OFF >/dev/null

release: $(RELEASE_BUILD)/build.ninja
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The game, its data, menu entry, icons and man page under PREFIX; DESTDIR, when set, stages the
# files under another root (cmake --install reads it from the environment).
install: release
	@cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) --component game --strip

# A Debian package of the same files under /usr, in build-release/packages/.
package: release
	@cd $(RELEASE_BUILD) && cpack -G DEB
