# Orvandel: `make run` installs what is missing, builds and starts the suite with Form1 open;
# `make test` does the same and runs every test. A second run only rebuilds what changed.
# `make asan`, `make bench`, `make fuzz`, `make fuzz-long` and `make format-check` are the other
# checks; `make install`, `make uninstall` and `make package` install a release build or package it.
.PHONY: deps configure build run test asan bench fuzz fuzz-long format format-check clean \
        release install uninstall package

# Parallel build and test jobs: every core unless told, e.g. make test JOBS=4.
JOBS ?= $(shell nproc)

# Every silent step says first what it is about to do.
deps:
	@echo "Checking the Debian packages of scripts/packages.txt (installing any that are missing)"
	@scripts/install-deps.sh

configure: deps
	@echo "Configuring the dev build in build/dev (cmake --preset dev)"
	@cmake --preset dev >/dev/null

build: configure
	cmake --build --preset dev -j $(JOBS)

# Only the desktop program and the libraries it links are built: the tests wait for make test.
# Arguments for the program, e.g. make run ARGS="--window Form5".
ARGS ?=
run: configure
	cmake --build --preset dev -j $(JOBS) --target orvandel
	build/dev/app/orvandel $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)

asan: deps
	@echo "Configuring the asan build in build/asan (cmake --preset asan)"
	@cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The benchmarks run in a Release build of their own.
bench: deps
	@echo "Configuring the bench build in build/bench (cmake --preset bench)"
	@cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target run_benchmarks

# The workbook readers under libFuzzer (needs clang). make fuzz replays the committed corpus and
# a fixed number of runs from fixed seeds: one commit, one result. make fuzz-long searches from
# random seeds for FUZZ_SECONDS per reader; FUZZ_ARGS go to libFuzzer (e.g.
# FUZZ_ARGS="-jobs=8 -workers=8", whose logs go to build/fuzz).
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) tests/fuzz/run.sh replay

fuzz-long: deps
	JOBS=$(JOBS) FUZZ_ARGS="$(FUZZ_ARGS)" tests/fuzz/run.sh search $(FUZZ_SECONDS)

# The sources git tracks; in a copy of the tree without git (an exported tarball, a build root)
# every .cpp and .h file under the top folder, the build trees left out.
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || \
            find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)

format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES)

# A release build of the two programs, installed under PREFIX; make uninstall removes exactly
# what the last make install put there (as build/release/install_manifest.txt lists it).
PREFIX ?= $(HOME)/.local
release: deps
	@echo "Configuring the release build in build/release (cmake --preset release)"
	@cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

install: release
	cmake --install build/release --prefix $(PREFIX)

uninstall:
	cmake --build build/release --target uninstall

# The Debian package of the release build (binaries stripped), checked by lintian.
package: release
	cd build/release && cpack -G DEB
	lintian --fail-on error,warning build/release/orvandel_*.deb

clean:
	rm -rf build
