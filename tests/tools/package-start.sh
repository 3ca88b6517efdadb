#!/usr/bin/env bash
# Inside a fresh Debian chroot (debian-chroot.sh RELEASE package DEB runs it there, as root):
# installs the package with apt-get as a user would, then starts both programs from the menu
# entries' command line, as root and as a plain user, and sees each come up: on the offscreen
# platform alive after a few seconds, on an X server alive with its window shown.
#
#   package-start.sh DEB
set -euo pipefail
deb=$(realpath "${1:?usage: package-start.sh DEB}")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "$deb" >/dev/null
dpkg-query -W -f='${Package} ${Version} installed\n' tk5063-tools
# What only this check needs: an X server, its cookie tool and a lister of its windows.
apt-get install -y -qq xvfb xauth x11-utils >/dev/null
id user >/dev/null 2>&1 || useradd --create-home --shell /bin/bash user
out=$(mktemp)

# started USER PROGRAM TITLE
started() {
  local who=$1 program=$2 title=$3 rc=0
  runuser -u "$who" -- sh -c 'cd && QT_QPA_PLATFORM=offscreen exec timeout 5 "$0" --work-folder' \
    "$program" >"$out" 2>&1 || rc=$?
  if [ $rc != 124 ]; then
    echo "$program did not stay up on the offscreen platform ($who, exit $rc):"
    cat "$out"
    return 1
  fi
  # On an X server of its own, which takes the first display free both here and on the host
  # (the chroot shares the host's abstract sockets, where X servers listen) and says which,
  # with a cookie of its own: wait up to 20 s for the window, then end the program.
  if ! runuser -u "$who" -- sh -c '
      cd || exit 1
      x=$(mktemp -d) || exit 1
      mkfifo "$x/display" && touch "$x/auth" || exit 1
      # The cookie as an entry for any address and display: the display is known only once the
      # server runs.
      proto=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d " \n")
      cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d " \n")
      echo "ffff 0000  0000  0012 $proto 0010 $cookie" | xauth -f "$x/auth" nmerge - || exit 1
      Xvfb -displayfd 3 -auth "$x/auth" -nolisten tcp -screen 0 1280x1024x24 3>"$x/display" \
        >"$x/log" 2>&1 &
      s=$!
      if ! read -r n <"$x/display"; then cat "$x/log"; exit 1; fi
      export DISPLAY=:$n XAUTHORITY="$x/auth"
      "$0" --work-folder & p=$!
      r=1
      for i in $(seq 100); do
        xwininfo -root -tree | grep -qF "\"$1" && { kill $p; wait $p; r=0; break; }
        kill -0 $p 2>/dev/null || break
        sleep 0.2
      done
      [ $r = 0 ] || kill $p 2>/dev/null
      kill $s; wait $s
      rm -rf "$x"
      exit $r' "$program" "$title" >"$out" 2>&1; then
    echo "$program showed no window \"$title...\" on an X server ($who):"
    cat "$out"
    return 1
  fi
  echo "$program came up as $who (offscreen, and on an X server with its window \"$title...\")"
}

for who in root user; do
  started $who TK5063SM "TK5063SM"
  started $who Fernlog "FERN-LOG monitoring software"
done
if [ ! -d /home/user/TK5063 ]; then
  echo "The menu entries' work folder ~/TK5063 was not made for the user."
  exit 1
fi
rm -f "$out"
