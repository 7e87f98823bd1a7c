#!/usr/bin/env bash
# check_exit.sh CODE PATTERN COMMAND...: COMMAND exits with CODE and its output contains
# PATTERN; with an empty PATTERN its standard error must be empty.
code=$1 pattern=$2
shift 2
errors_file=$(mktemp)
trap 'rm -f "$errors_file"' EXIT
output=$("$@" 2>"$errors_file")
status=$?
errors=$(cat "$errors_file")
if [[ $status -ne $code ]]; then
    echo "expected exit $code, got $status; output was:"; echo "$output$errors"; exit 1
fi
if [[ -z "$pattern" && -n "$errors" ]]; then
    echo "expected no messages, got:"; echo "$errors"; exit 1
fi
if [[ -n "$pattern" && "$output$errors" != *"$pattern"* ]]; then
    echo "expected \"$pattern\" in:"; echo "$output$errors"; exit 1
fi
