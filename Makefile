# make play: set up, build and start the game.  make test: set up, build and run every test.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test test-narrow bench shot package clean format format-check sanitize fuzz web serve-web test-web bench-web

setup:
	@bash tools/setup.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and what it needs to start (its content steps), not the tests or the benches.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target lumivo
	./$(BUILD)/lumivo

shot: build
	./$(BUILD)/lumivo shot --out $(BUILD)/shot.png

test: build
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# The suite again with the drawing held to 256-bit and then 128-bit registers, then on the
# portable kernels (no x86 vector code, as a phone runs): the paths other processors take give
# the very same pixels.
test-narrow: build
	cd $(BUILD) && for width in avx2 sse2 portable; do LUMIVO_SIMD=$$width SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) || exit 1; done

# The tarball and the .deb of the game, in $(BUILD)/ (stripped, assets and licences included).
package: build
	cd $(BUILD) && cpack -C RelWithDebInfo

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

# The clang build with AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite, and the
# libFuzzer harnesses of fuzz/ (one build folder serves both).
CLANG_BUILD ?= build-clang
CLANG_FLAGS = -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DLUMIVO_FUZZ=ON -DLUMIVO_BUILD_BENCH=OFF
FUZZ_SECONDS ?= 60

$(CLANG_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CLANG_FLAGS) $(CMAKE_FLAGS)

sanitize: setup $(CLANG_BUILD)/build.ninja
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

fuzz: setup $(CLANG_BUILD)/build.ninja
	cmake --build $(CLANG_BUILD) -j $(JOBS) --target lumivo_fuzzers
	bash tools/run_fuzzers.sh $(CLANG_BUILD) $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

# Fails, naming the files, when make format would change anything.
format-check:
	@clang-format --dry-run -Werror $$(git ls-files '*.h' '*.cpp') 2>&1 | grep -oE '^[^ :]+\.(h|cpp):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u | sed 's/$$/: not formatted (make format)/' ; \
	clang-format --dry-run -Werror $$(git ls-files '*.h' '*.cpp') >/dev/null 2>&1

# The browser build in $(WEB_BUILD)/ (tools/web/): the desktop build's content, the game compiled
# to WebAssembly against Debian's sources of its libraries (built once into ~/.cache/lumivo-web).
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_JOBS ?= 4

web: configure
	cmake --build $(BUILD) -j $(JOBS) --target lumivo
	@JOBS=$(WEB_JOBS) bash tools/web/setup.sh
	JOBS=$(WEB_JOBS) bash tools/web/build.sh $(BUILD) $(WEB_BUILD)

# Serves $(WEB_BUILD) on every address of this machine (a phone on the same network can play).
serve-web:
	node tools/web/serve.js $(WEB_BUILD) $(WEB_PORT)

# The phone scenario in headless Chromium (tests/web/).
test-web: web
	node tests/web/scenario.js $(WEB_BUILD) $(BUILD)

bench-web: web build
	node bench/web/bench_web.js $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD)
