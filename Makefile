# The project's commands. Each one first installs what is missing of the Debian packages below.

# Everything the project needs from Debian, in one place.
PACKAGES := \
	cmake ninja-build g++ make pkg-config \
	qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev \
	libicu-dev libgtest-dev libbenchmark-dev libpcre2-dev libstorm-dev libgettextpo-dev \
	fonts-liberation fontconfig locales \
	clang libclang-rt-14-dev \
	desktop-file-utils appstream dpkg-dev file scdoc libxml2-utils shared-mime-info lintian \
	emscripten chromium $(if $(shell command -v npm),,npm)

BUILD := build
SANITIZE_BUILD := build-sanitize
# The web edition's build, and the folder of its page.
WEB_BUILD := $(BUILD)/wasm
WEB := $(BUILD)/web
# Debian's emscripten finds Debian's acorn there whichever Node.js runs it.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
CMAKE_FLAGS ?=

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps configure build web web-tools test bench run package fuzz clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
		$(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DTINTOMAT_BENCH=ON $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

# The web edition: the pure core in WebAssembly and its page, in $(WEB).
web: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DTINTOMAT_WITH_QT=OFF \
		-DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-msimd128 -msse2" \
		-DTINTOMAT_WEB_FOLDER=$(CURDIR)/$(WEB)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD)
	@echo "La page web est dans $(CURDIR)/$(WEB) : ouvrez index.html dans un navigateur."

# What the web edition's tests run with, pinned in web/tests/package-lock.json.
web-tools: deps
	cd web/tests && npm ci --no-audit --no-fund

# Every test, headless; then the tests of the pure code again under the sanitizers.
test: build web web-tools
	cd $(BUILD) && ctest --output-on-failure
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DTINTOMAT_WITH_QT=OFF -DTINTOMAT_SANITIZE=ON \
		-DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure

bench: build web web-tools
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done
	@echo "== web edition"; node web/bench/web_bench.mjs $(WEB) $(BUILD)/bench

run: build
	./$(BUILD)/tintomat

# A Debian package of the program: build/tintomat_<version>_<arch>.deb
package: build
	cd $(BUILD) && cpack -G DEB

# Not part of the test run: fuzzes the converter for a bounded time.
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTINTOMAT_WITH_QT=OFF -DBUILD_TESTING=OFF \
		-DTINTOMAT_FUZZ=ON
	cmake --build build-fuzz
	mkdir -p build-fuzz/corpus
	./build-fuzz/fuzz/codes_to_html_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 build-fuzz/corpus

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
