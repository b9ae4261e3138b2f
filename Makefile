# The two commands a user needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EXTRA_CMAKE_FLAGS)

.PHONY: all deps configure build run test bench sanitize format-check clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/strzalik

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bench/run.sh $(BUILD)

# Every test again, built with the address and undefined-behaviour sanitizers.
sanitize:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DSTRZALIK_SANITIZE=ON $(EXTRA_CMAKE_FLAGS)"

# The committed .clang-format, checked without changing a file.
format-check:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan
