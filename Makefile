# The two commands of the README. Each one installs what is missing, configures and builds.
.PHONY: play test deps dev release install fuzz bench format clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps

dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Installs the release build under PREFIX (staged below DESTDIR when given), e.g.
# `sudo make install` or `make install PREFIX=$HOME/.local`.
PREFIX ?= /usr/local
install: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
	cmake --build --preset release -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build/release

play: release
	./build/release/app/lustrane $(ARGS)

test: dev
	ctest --preset dev -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUSTRANE_BUILD_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@mkdir -p build/bench/reports
	@# The windowed benchmarks need a display: without one they run under a private Xvfb (kept
	@# from resetting between the windows they open), with OpenAL on its silent driver. Each
	@# report is also kept for the table of aims at the end.
	@run='./build/bench/bench/lustrane_bench --benchmark_out=build/bench/reports/bench.txt \
	  --benchmark_out_format=console && \
	  bash -o pipefail -c "bash bench/startup.sh build/bench | tee build/bench/reports/startup.txt"'; \
	if [ -n "$$DISPLAY" ]; then \
	  ALSOFT_DRIVERS=null sh -c "$$run"; \
	else \
	  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24 -noreset" sh -c "$$run"; \
	fi
	@# A long headless session: 500 games, resident memory after games 50 and 500.
	bash -o pipefail -c "bash bench/soak.sh build/bench | tee build/bench/reports/soak.txt"
	@bash bench/aims.sh build/bench/reports/bench.txt build/bench/reports/startup.txt \
	  build/bench/reports/soak.txt

# Runs every fuzz target under libFuzzer for FUZZ_SECONDS each (clang is installed by deps).
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLUSTRANE_FUZZ=ON -DLUSTRANE_BUILD_TESTS=OFF -DLUSTRANE_BUILD_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS)
	@for t in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$t); corpus=fuzz/corpus/$${name#fuzz_}; mkdir -p build/fuzz/work/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) build/fuzz/work/$$name $$corpus || exit 1; \
	done

format:
	find app src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
