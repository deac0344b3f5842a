# The two everyday commands: `make run` builds and starts the game, `make test`
# builds the test suite with AddressSanitizer and UBSan and runs it. Both first
# make sure the build packages are installed. `make fuzz` fuzzes every file
# reader with libFuzzer for FUZZ_SECONDS each (see scripts/fuzz.sh); `make soak`
# plays SOAK_KEYS random keys against the headless game (SOAK_SEED repeats one).
# `make web` builds the browser page, `make serve-web` serves it on this machine.
# `make libretro` builds the libretro core and its info file for RetroArch.
BUILD_DIR ?= build
TEST_DIR ?= build-test
# The terminal's program alone, without SDL, in a build tree of its own.
TERM_BUILD_DIR ?= build-term
WEB_DIR ?= build-web
LIBRETRO_DIR ?= build-libretro
WEB_PORT ?= 8037
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_DIR ?= build-fuzz
SOAK_KEYS ?= 5000000
SOAK_SEED ?=
DEB_DIR ?= build-deb

.PHONY: run run-term test build deps clean fuzz soak web serve-web bench-web deb check-deb libretro

deps:
	@scripts/install-deps.sh

# Playing needs only the game, its content and the tools that make it.
run:
	@scripts/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF
	cmake --build $(BUILD_DIR) -j$(JOBS) --target marrowdeep
	$(BUILD_DIR)/game/marrowdeep

# The game in this terminal: no window system needed.
run-term:
	@scripts/install-deps.sh term
	cmake -S . -B $(TERM_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF -DMARROWDEEP_SDL=OFF
	cmake --build $(TERM_BUILD_DIR) -j$(JOBS) --target marrowdeep-term
	$(TERM_BUILD_DIR)/game/marrowdeep-term

# The libretro core, $(LIBRETRO_DIR)/libretro/marrowdeep_libretro.so, with its
# info file beside it: copy both where RetroArch keeps its cores (README).
libretro:
	@scripts/install-deps.sh libretro
	cmake -S . -B $(LIBRETRO_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF -DMARROWDEEP_SDL=OFF
	cmake --build $(LIBRETRO_DIR) -j$(JOBS) --target marrowdeep_libretro
	@echo "The core: $(LIBRETRO_DIR)/libretro/marrowdeep_libretro.so (and marrowdeep_libretro.info)"

# Everything, tests and benchmarks included, in Release.
build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Where emscripten and Chromium are installed (scripts/install-deps.sh
# browser-test), the page is built from this tree's content and played in the
# browser; elsewhere ctest reports that story skipped.
test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWDEEP_SANITIZE=ON -DMARROWDEEP_WERROR=ON
	cmake --build $(TEST_DIR) -j$(JOBS)
	@if scripts/browser-tools.sh >/dev/null 2>&1; then \
	  scripts/install-deps.sh browser-test && JOBS=$(JOBS) scripts/build-web.sh $(TEST_DIR)/web $(TEST_DIR)/game; \
	fi
	ctest --test-dir $(TEST_DIR) --output-on-failure -j$(JOBS)

# The Debian package, from a Release build for /usr of what it holds:
# $(DEB_DIR)/marrowdeep_<version>_<arch>.deb. The games go to /usr/games, as
# Debian keeps them, the libretro core and its info file where Debian's
# RetroArch looks for them, and every program is built with the hardening flags
# Debian builds its own packages with (dpkg-buildflags, all of them, so that
# binding is immediate too).
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb:
	@scripts/install-deps.sh deb
	cmake -S . -B $(DEB_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	    -DMARROWDEEP_INSTALL_BIN_DIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_DIR) -j$(JOBS) --target marrowdeep marrowdeep-term marrowdeep-replay marrowdeep-desktop-files \
	    marrowdeep_libretro
	cd $(DEB_DIR) && cpack -G DEB

# Runs lintian on the package, installs it with apt-get, checks the installed
# game, removes it.
check-deb: deb
	packaging/check-deb.sh $(DEB_DIR)/marrowdeep_*.deb

# The soak needs the game's build and content, like playing.
soak:
	@scripts/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF
	cmake --build $(BUILD_DIR) -j$(JOBS) --target marrowdeep-soak
	$(BUILD_DIR)/tools/marrowdeep-soak --keys $(SOAK_KEYS) $(if $(SOAK_SEED),--seed $(SOAK_SEED))

fuzz:
	FUZZ_DIR=$(FUZZ_DIR) JOBS=$(JOBS) scripts/fuzz.sh

# The browser page: a folder of static files in $(WEB_DIR)/site.
web:
	@scripts/install-deps.sh web
	JOBS=$(JOBS) scripts/build-web.sh $(WEB_DIR)

serve-web: web
	scripts/serve-web.sh $(WEB_DIR)/site $(WEB_PORT)

# The page's sizes and timings in headless Chromium (the figures in docs/benchmarks.md).
bench-web: web
	@scripts/install-deps.sh browser-test
	node benchmarks/web/measure.mjs $(WEB_DIR)/site

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(FUZZ_DIR) $(WEB_DIR) $(DEB_DIR) $(TERM_BUILD_DIR) $(LIBRETRO_DIR)
