# Shared by the end-to-end scripts: source it, then call expect_no_errors LOG [WHAT].

# Ends the script when the app logged an error, showing the errors (WHAT names the run in the message).
expect_no_errors() {
    if grep -q '^\[error\]' "$1"; then
        echo "errors in the ${2:+$2 }log:" >&2
        grep '^\[error\]' "$1" >&2
        exit 1
    fi
}
