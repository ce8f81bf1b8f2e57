# Orvandel: `make test` installs what is missing, builds and runs every test; a second run only
# rebuilds what changed. `make asan`, `make bench`, `make fuzz` and `make format-check` are the
# other checks.
.PHONY: deps configure build test asan bench fuzz format format-check clean

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	cmake --build --preset dev -j $(JOBS)

test: build
	ctest --preset dev -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	cmake --build --preset dev --target run_benchmarks

# The workbook readers under libFuzzer (needs clang), FUZZ_SECONDS per reader.
FUZZ_SECONDS ?= 60
fuzz: deps
	tests/fuzz/run.sh $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
