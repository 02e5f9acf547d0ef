#!/usr/bin/env bash
# Fails when an include points the wrong way between layers, or when code
# outside the platform layer includes a platform library's header.
set -u
cd "$(dirname "$0")/.."
bad=0
report() { echo "layering: $1"; bad=1; }
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(foundation|ui|match3|net|app|home|cave|shop|social|boot)/' src/platform 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(ui|match3|net|app|home|cave|shop|social|boot)/' src/foundation 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(net|app|match3/runtime|match3/view|home|cave|shop|social|boot)/' src/match3/model src/match3/rules 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(app|match3/runtime|match3/view|home|cave|shop|social|boot)/' src/net 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(match3/runtime|match3/view|home|cave|shop|social|boot)/' src/app 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(match3/view|home|cave|shop|social|boot)/' src/match3/runtime 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(home|cave|shop|social|boot)/' src/match3/view 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(cave|shop|social|boot)/' src/home 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "(social|boot)/' src/cave src/shop 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include "boot/' src/social 2>/dev/null)
while IFS= read -r line; do report "$line"; done < <(
  grep -rnE '#include <(SDL|curl/|httplib)' src --include='*.h' --include='*.cpp' | grep -v '^src/platform/')
[ $bad -eq 0 ] && echo "layering: ok"
exit $bad
