# Sourced by the script tests: a scratch folder `work`, removed on exit, and a failure count.
#   fail "what went wrong"   counts a failure and says it
#   finish "what passed"     exits 1 when anything failed, else says what passed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "ok: $1"
}
