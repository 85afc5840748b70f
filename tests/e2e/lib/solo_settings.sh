# Shared by the solo-mode end-to-end scripts: source it, then call write_solo_settings DATA_DIR.

source "$(dirname "${BASH_SOURCE[0]}")/log.sh"

# The settings record as the app stores it, with solo mode as the last one open, so the app opens
# straight into solo mode, and the rating request answered for good (RateUSPopUpStates 1), so that no
# pop-up stands in the way of the touches.
write_solo_settings() {
    mkdir -p "$1"
    cat >"$1/prefs.xml" <<'PREFS'
<?xml version="1.0" encoding="utf-8"?>
<prefs>
  <entry key="Settings">&lt;?xml version="1.0" encoding="utf-16"?&gt;
&lt;Settings xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"&gt;
  &lt;currentLanguage&gt;English&lt;/currentLanguage&gt;
  &lt;values&gt;
    &lt;string&gt;false&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;0&lt;/string&gt;
    &lt;string&gt;0&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;Fuzz&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;SoloModeScene&lt;/string&gt;
    &lt;string&gt;120&lt;/string&gt;
    &lt;string&gt;0&lt;/string&gt;
    &lt;string&gt;true&lt;/string&gt;
    &lt;string&gt;1&lt;/string&gt;
    &lt;string&gt;1&lt;/string&gt;
  &lt;/values&gt;
  &lt;lowMemory&gt;false&lt;/lowMemory&gt;
&lt;/Settings&gt;
</entry>
</prefs>
PREFS
}

# The solo mode came up (its camera was sized, a debug line), and nothing went wrong on the way: call it
# with the log of a --verbose run.
check_solo_log() {
    grep -qx '\[debug\] initCameraSize: 12.14222' "$1"
    expect_no_errors "$1"
}
