# Sourced by the scripts that run a private VDR (scripts/play,
# scripts/package-test): talking SVDRP, laying out VDR's private
# directories, starting and stopping it.
#
#   VDR_PORT   the SVDRP port (default 6419)
#   VDR_PID    the running VDR, set by vdr_start, cleared by vdr_stop
#   VDR_STATUS VDR's exit code, set by vdr_reap

VDR_PORT=${VDR_PORT:-6419}
VDR_PID=
VDR_STATUS=

# svdrp COMMAND: prints VDR's reply lines ("900-text", "900 text"), one
# connection per command (VDR closes idle connections, and a fresh one
# cannot be stale); fails unless the reply is complete and 2xx or 9xx.
svdrp() {
  local fd line code=
  { exec {fd}<>"/dev/tcp/127.0.0.1/$VDR_PORT"; } 2>/dev/null || return 1
  if IFS= read -r -t 5 line <&"$fd" && [ "${line:0:3}" = 220 ]; then
    printf '%s\r\n' "$1" >&"$fd"
    while IFS= read -r -t 30 line <&"$fd"; do
      line=${line%$'\r'}
      printf '%s\n' "$line"
      if [ "${line:3:1}" != - ]; then code=${line:0:3}; break; fi
    done
    { printf 'QUIT\r\n' >&"$fd"; } 2>/dev/null
  fi
  exec {fd}>&-
  case $code in 2??|9??) return 0 ;; *) return 1 ;; esac
}

# svdrp_text COMMAND: the reply's text without its codes; fails as svdrp.
svdrp_text() {
  local reply
  reply=$(svdrp "$1") || return 1
  printf '%s\n' "$reply" | cut -c5-
}

# svdrp_has COMMAND REGEX: the reply has a line matching REGEX.
svdrp_has() { svdrp "$1" | grep -Eq -- "$2"; }

# vdr_ready: VDR answers, and its plugins are loaded.
vdr_ready() { svdrp PLUG >/dev/null; }

# until_true SECONDS COMMAND...: runs COMMAND every 0.05 s until it
# succeeds; fails after SECONDS or as soon as a started VDR has ended.
until_true() {
  local end=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
  shift
  until "$@"; do
    if [ -n "$VDR_PID" ]; then vdr_alive || return 1; fi
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# vdr_dirs DIR: VDR's private directories under DIR (cfg video cache res),
# keeping what an earlier run left in cfg/.
vdr_dirs() {
  local f
  mkdir -p "$1/cfg" "$1/video" "$1/cache" "$1/res"
  echo 127.0.0.1 >"$1/cfg/svdrphosts.conf"
  for f in channels.conf sources.conf setup.conf; do
    [ -e "$1/cfg/$f" ] || : >"$1/cfg/$f"
  done
}

# vdr_setup DIR KEY VALUE: one line "KEY = VALUE" in DIR/cfg/setup.conf.
vdr_setup() {
  local conf=$1/cfg/setup.conf pattern=${2//./\\.}
  if grep -q "^$pattern = " "$conf" 2>/dev/null; then
    sed -i "s|^$pattern = .*|$2 = $3|" "$conf"
  else
    echo "$2 = $3" >>"$conf"
  fi
}

# vdr_start DIR LOCALEDIR LOG PRELOAD PLUGIN-ARGS...: VDR in the background
# on the directories of vdr_dirs, its stdout and stderr (and, through the
# syslog shim PRELOAD, its log) in LOG; each -P loads from the -L before it.
# In a session of its own, so a Ctrl-C reaches only the calling script.
vdr_start() {
  local dir=$1 locale=$2 log=$3 preload=$4
  shift 4
  LANG=C.UTF-8 LC_ALL='' LD_PRELOAD=$preload setsid vdr \
    -c "$dir/cfg" -v "$dir/video" --cachedir="$dir/cache" --resdir="$dir/res" \
    --localedir="$locale" -E- --no-kbd -l 3 -p "$VDR_PORT" "$@" \
    </dev/null >"$log" 2>&1 &
  VDR_PID=$!
  VDR_STATUS=
}

# vdr_alive: VDR runs (an ended process that is not reaped yet is a zombie,
# state Z, and still answers kill -0).
vdr_alive() {
  local stat
  [ -n "$VDR_PID" ] && read -r stat 2>/dev/null <"/proc/$VDR_PID/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# vdr_reap: waits for the ended VDR; its exit code in VDR_STATUS.
vdr_reap() {
  VDR_STATUS=0
  wait "$VDR_PID" 2>/dev/null || VDR_STATUS=$?
  VDR_PID=
}

# vdr_stop [SECONDS]: SIGTERM, SIGKILL after SECONDS (15); returns VDR's
# exit code (also in VDR_STATUS). Nothing to do without a running VDR.
vdr_stop() {
  [ -n "$VDR_PID" ] || return 0
  local end=$(( ${EPOCHREALTIME/./} + ${1:-15} * 1000000 ))
  kill -TERM "$VDR_PID" 2>/dev/null
  while vdr_alive && [ "${EPOCHREALTIME/./}" -lt "$end" ]; do sleep 0.1; done
  vdr_alive && kill -KILL "$VDR_PID" 2>/dev/null
  vdr_reap
  return "$VDR_STATUS"
}
