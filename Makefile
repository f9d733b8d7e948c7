# Zomplet: `make run` plays, `make test` runs the whole suite, `make bench`
# prints what each kind of pass costs and measures the web page beside the
# desktop game, `make fuzz` feeds random bytes to the saved-file and replay
# readers, `make screenshots` renders the README's
# pictures into docs/, `make replays` records the sessions kept in
# tests/replays anew, `make install` installs the game under PREFIX (and
# DESTDIR), `make deb` builds the Debian package into dist/, `make format`
# lays out every C++ file as .clang-format says. All set up what they need
# first (Debian packages, assets), so a clean clone is enough.

BUILD      ?= build
JOBS       ?= $(shell nproc)
PACKAGES   := cmake g++ make libsdl1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev python3-fonttools zlib1g-dev libgtest-dev xvfb xdotool
# Building the Debian package from the checkout's files (git lists them), and checking it.
DEB_PACKAGES := build-essential debhelper dpkg-dev lintian git
# Building the web page (with its tunes in Ogg Vorbis), and testing it in a browser.
WEB_PACKAGES := emscripten vorbis-tools
PREFIX     ?= /usr/local
FUZZ_SECONDS ?= 60
# Warnings are errors in the suite's builds (make test, and so CI), not in a
# player's: a newer compiler's new warning must not stop `make run`.
WERROR     ?= OFF

.PHONY: setup build run test bench fuzz screenshots replays install deb web format clean

# Installs the packages that are missing (the script says what counts as
# present). Every program a target runs comes from the packages it sets up
# here, or from their Depends: the suite's ProgramPackages test checks it.
setup:
	@tools/install-packages $(PACKAGES)

CONFIGURE   = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMPLET_WERROR=$(WERROR) $(CMAKE_OPTIONS) >/dev/null

build: setup
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zomplet

# The suite runs twice: as built, then built with the address, leak and
# undefined-behaviour sanitizers, which stop at the first fault. The tests
# also run the real window on sdl12-compat, validate the installed files and
# build the Debian package once (in the first run: the package's program is
# built without the sanitizers either way).
test: WERROR = ON
test: PACKAGES += libsdl1.2-compat x11-utils x11-xkb-utils openbox desktop-file-utils appstream man-db $(DEB_PACKAGES) $(WEB_PACKAGES) chromium npm
test: CMAKE_OPTIONS += -DZOMPLET_WEB_TESTS=ON
test: build web
	cd web/test && npm ci --no-audit --no-fund
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD)-sanitized -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOMPLET_WERROR=ON -DZOMPLET_SANITIZE=ON -DZOMPLET_PACKAGE_TESTS=OFF >/dev/null
	cmake --build $(BUILD)-sanitized -j $(JOBS)
	cd $(BUILD)-sanitized && ctest --output-on-failure -j $(JOBS)

# The benchmark also needs Google Benchmark, Xvfb for a real window and
# sdl12-compat beside the classic library; it builds into the same tree.
# Then the web page is measured beside the desktop game in chromium.
bench: PACKAGES += libbenchmark-dev xvfb libsdl1.2-compat $(WEB_PACKAGES) chromium npm
bench: CMAKE_OPTIONS += -DZOMPLET_BENCH=ON
bench: build web
	./$(BUILD)/zomplet_bench
	cd web/test && npm ci --no-audit --no-fund
	cd web/test && PAGE_DIR=$(CURDIR)/$(WEB) GAME=$(CURDIR)/$(BUILD)/zomplet node page.bench.mjs

# The readers under libFuzzer for FUZZ_SECONDS seconds each: the saved files
# from the seeds in tests/fuzz/corpus, the replays from those in
# tests/fuzz/replay-corpus; new finds go to build-fuzz/.
fuzz: PACKAGES += clang-14 libclang-rt-14-dev
fuzz: setup
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DZOMPLET_FUZZ=ON -DZOMPLET_TESTS=OFF >/dev/null
	cmake --build build-fuzz --target saved_files_fuzz replay_fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus build-fuzz/replay-corpus
	./build-fuzz/saved_files_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=5 build-fuzz/corpus tests/fuzz/corpus
	./build-fuzz/replay_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=5 build-fuzz/replay-corpus tests/fuzz/replay-corpus

# Real screens rendered headless with a fixed seed and scripted keys, written
# as PNG files into docs/ (the same bytes every time).
screenshots: PACKAGES += zlib1g-dev
screenshots: CMAKE_OPTIONS += -DZOMPLET_SCREENSHOTS=ON
screenshots: build
	./$(BUILD)/zomplet_screenshots docs

# The sessions kept in tests/replays, recorded anew from their scripts with
# their expected runs and screens, after a change to the game that changes
# them on purpose.
replays: build
	./$(BUILD)/zomplet_record_sessions tests/replays

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# Built by debhelper from a copy of the sources in build-deb/; lintian checks
# the package and fails the build on an error.
deb: PACKAGES += $(DEB_PACKAGES)
deb: setup
	packaging/build-deb dist

# The game as a web page: the same sources built by CMake with Debian's
# emscripten, a second configure into build-web/, with web/ standing in for
# what the browser's SDL lacks (index.html, touch.js, zomplet.js,
# zomplet.wasm, zomplet.data). The desktop build makes the assets and renders
# the glyph sheets the page draws its texts from, which a cross build cannot:
# the page's build takes them from there.
WEB         := build-web

web: PACKAGES += $(WEB_PACKAGES)
web: setup
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target assets glyphsheets
	emcmake cmake -S . -B $(WEB) -DZOMPLET_DESKTOP_BUILD=$(abspath $(BUILD)) >/dev/null
	cmake --build $(WEB) -j $(JOBS)

# Only clang-format, and git that lists the files, are set up: formatting
# needs neither the build nor the suite, and neither of them needs formatting.
format: PACKAGES = clang-format git
format: setup
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-sanitized $(WEB) build-fuzz build-deb dist
