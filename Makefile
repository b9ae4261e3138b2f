# The two commands a user needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EXTRA_CMAKE_FLAGS)
# `make install` puts the program under PREFIX (staged under DESTDIR when set).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test bench sanitize format-check clean install uninstall deb

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/strzalik

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@bench/run.sh $(BUILD)

install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# Removes what the last `make install` from this build folder put in place
# (give the same DESTDIR).
uninstall:
	@DESTDIR=$(DESTDIR) cmake --build $(BUILD) --target uninstall

# The Debian package, into $(BUILD)/deb/.
deb: deps
	@tools/make-deb.sh $(BUILD)/deb

# Every test again, built with the address and undefined-behaviour sanitizers;
# the packaging tests build and install their own copies without them.
sanitize:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DSTRZALIK_SANITIZE=ON $(EXTRA_CMAKE_FLAGS)" CTEST_ARGS="-LE package"

# The committed .clang-format, checked without changing a file.
format-check:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan
