#!/usr/bin/env bash
# 29 members saving their 15 picks at once against gvn-serve, measured with wrk (Debian's wrk):
# one connection a member, each posting its own picks in a loop for 10 seconds; the latency
# distribution (p50 to p99) is wrk's. Beside it, the same with the members' pages, and then both
# at once (29 saving while 29 more connections read pages).
#
#   bench/tools/serve_load.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

# The season of serve_bench (15 games, 29 members who have visited week 1), kept in $work.
GVN_SERVE_BENCH_KEEP="$work/season" "$build/bin/serve_bench" --benchmark_filter=BM_MemberPageReads \
  --benchmark_min_time=0.01 >/dev/null
port=$((20000 + RANDOM % 20000))
"$build/bin/gvn-serve" --dir "$work/season" --listen "127.0.0.1:$port" >"$work/serve.out" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q serving "$work/serve.out" && break; sleep 0.1; done

body=""
for g in $(seq 1 15); do
  home=$(printf %02d $((2 * g - 1))); visitor=$(printf %02d $((2 * g)))
  body+="game.$g=$home$visitor&ats.$g=$visitor&atsstar.$g=2&ou.$g=UN&oustar.$g=1&"
done
body=${body%&}
cat >"$work/members.lua" <<LUA
local tokens = {}
for line in io.lines("$work/season/gvn-serve.links") do
  tokens[#tokens + 1] = line:match(" (%x+)$")
end
local counter = 0
setup = function(thread)
  counter = counter + 1
  thread:set("first", counter)
end
init = function(args)
  method = args[1]
  n = 0
end
request = function()
  n = n + 1
  local path = "/m/" .. tokens[((first + n) % #tokens) + 1]
  if method == "POST" then
    return wrk.format("POST", path, {["Content-Type"] = "application/x-www-form-urlencoded"}, "$body")
  end
  return wrk.format("GET", path)
end
LUA
for method in GET POST; do
  echo "== 29 members at once, $method /m/TOKEN, 10 s"
  wrk -t29 -c29 -d10s --latency -s "$work/members.lua" "http://127.0.0.1:$port" -- "$method"
done
wrk -t29 -c29 -d10s --latency -s "$work/members.lua" "http://127.0.0.1:$port" -- GET >"$work/pages.out" &
readers=$!
echo "== 29 members at once, POST /m/TOKEN, while 29 read their pages, 10 s"
wrk -t29 -c29 -d10s --latency -s "$work/members.lua" "http://127.0.0.1:$port" -- POST
wait "$readers"
echo "== the pages read meanwhile"
cat "$work/pages.out"
