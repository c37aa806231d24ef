# Sourced by the tools that start something: Ctrl+C stops the tool at once. A terminal sends
# SIGINT to every process of the run; each tool then runs its interrupt_cleanup (what its EXIT
# trap does not already stop: the programs of its Wine prefix, a test run) and exits 130 (143
# on SIGTERM). Only the tool the user started says "interrupted".
#
# A shell runs its trap only once the command in the foreground has ended, and some outlive an
# interrupt (a command under timeout, which is in a process group of its own): those are run
# through `interruptible`, whose wait the trap cuts short.
[ -n "${ORDAVIN_FIRST_TOOL:-}" ] || export ORDAVIN_FIRST_TOOL=$$
interrupt_cleanup=:
interruptible_pid=
# The trap may run while a command's output goes elsewhere (a log, /dev/null): the message goes
# to where the tool's errors went when it started, when that can be opened again (a terminal, a
# file).
interrupt_err=$(readlink "/proc/$$/fd/2" 2>/dev/null)

interrupted() {
  trap '' INT TERM
  if [ "$ORDAVIN_FIRST_TOOL" = $$ ]; then
    if [[ $interrupt_err == /* ]] && [ -w "$interrupt_err" ]; then
      echo "${0##*/}: interrupted" >>"$interrupt_err"
    else
      echo "${0##*/}: interrupted" >&2
    fi
  fi
  [ -n "$interruptible_pid" ] && kill -TERM "$interruptible_pid" 2>/dev/null
  # What is to be stopped may already be gone with the same Ctrl+C (wineserver -k then fails):
  # under `set -e` that would turn the interrupt's exit into a plain error.
  eval "$interrupt_cleanup" || true
  exit "$1"
}
trap 'interrupted 130' INT
trap 'interrupted 143' TERM

# Runs a command in the background, keeping this shell's input, with SIGINT at its default
# (a shell without job control would have its background commands ignore it), and waits.
interruptible() {
  env --default-signal=INT "$@" <&0 &
  interruptible_pid=$!
  # In a subshell ($(...), a pipeline) the tool's trap is not set: the command is ended here.
  [ "$BASH_SUBSHELL" = 0 ] || trap "kill -TERM $interruptible_pid 2>/dev/null; exit 130" INT TERM
  wait "$interruptible_pid"
  local rc=$?
  interruptible_pid=
  return $rc
}

# Stops every program of this tool's Wine prefix and its Wine server.
stop_wine() { wineserver -k 2>/dev/null; }
