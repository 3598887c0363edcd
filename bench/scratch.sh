# Sourced by the bench scripts. scratch_area NAME: WORK, a scratch folder; a script puts the ids
# of what it starts into started, and on exit each is ended and the folder removed.
scratch_area() {
  WORK="$(mktemp -d "/tmp/tv-$1.XXXXXX")"
  started=()
  trap scratch_finish EXIT
}
scratch_finish() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
