#!/usr/bin/env bash
# Runs the tests, or tries the package, on a fresh Debian release in a chroot:
#
#   debian-chroot.sh RELEASE test TREE.tar [MAKE ARGUMENTS...]
#       the source tree from the tar file (`git archive HEAD` makes one), then `make test`
#       in it, which installs what it needs as on a new machine
#   debian-chroot.sh RELEASE package DEB
#       `apt-get install ./DEB`, then both programs started, as root and as a plain user; the
#       host's X displays :99 to :108 are held meanwhile, so they must use an X server of their own
#
# RELEASE is a Debian code name (bookworm, trixie). A minimal base of each release
# (debootstrap --variant=minbase, plus make) and the packages apt downloads are kept in
# TK_CHROOT_CACHE (default /var/cache/tk5063) between runs; each run works on a fresh copy
# of the base, removed afterwards. The chroot's mounts live in a mount namespace of their
# own, and its processes in a process namespace of their own: both end with the run,
# however it ends. Needs root (debootstrap, chroot, mount).
set -euo pipefail

usage() {
  echo "usage: $0 RELEASE test TREE.tar [MAKE ARGUMENTS...] | RELEASE package DEB" >&2
  exit 2
}
[ $# -ge 3 ] || usage
release=$1 action=$2
shift 2
case $action in test | package) ;; *) usage ;; esac
if [ "$(id -u)" != 0 ]; then
  echo "$0: needs root (debootstrap, chroot and mounts)" >&2
  exit 1
fi
for tool in debootstrap unshare flock; do
  command -v $tool >/dev/null || {
    echo "$0: $tool is missing (apt-get install debootstrap util-linux)" >&2
    exit 1
  }
done

cache=$(realpath -m "${TK_CHROOT_CACHE:-/var/cache/tk5063}")
# The host's own Debian mirrors, where its apt sources name them.
host_uri() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
    2>/dev/null | grep -v '^[[:space:]]*#' | grep -oE "https?://[^ ]+/$1/?( |\$)" | head -n 1 |
    tr -d ' ' || true
}
mirror=${DEBIAN_MIRROR:-$(host_uri debian)}
mirror=${mirror:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-$(host_uri debian-security)}
security=${security:-http://deb.debian.org/debian-security}

here=$cache/$release
mkdir -p "$here/archives/partial"
exec 9>"$here/lock"
flock 9

# True when something is mounted at or below the folder.
mounted_below() {
  awk -v d="$(realpath -m "$1")" '$5 == d || index($5, d "/") == 1 { found = 1 } END { exit !found }' \
    /proc/self/mountinfo
}
# Removes a chroot folder, never while anything is mounted inside it.
remove_root() {
  [ -e "$1" ] || return 0
  if mounted_below "$1"; then
    echo "$0: $1 still has mounts; not removed" >&2
    return 1
  fi
  rm -rf --one-file-system "$1"
}

# Runs a command in the chroot ROOT, with /proc, /sys, a /dev of its own (the few devices a
# build and the tests use, and a pty instance of its own), tmpfs /tmp and /run, the host's
# name servers and the kept package downloads. Everything it mounts, and every process it
# starts, ends with it.
in_root() {
  local root=$1
  shift
  unshare --mount --pid --fork --kill-child --propagation private -- bash -euo pipefail -c '
    root=$1 archives=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t tmpfs -o mode=755,size=64m tmpfs "$root/dev"
    for d in null zero full random urandom tty; do
      touch "$root/dev/$d"
      mount --bind "/dev/$d" "$root/dev/$d"
    done
    mkdir -p "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    mkdir -m 1777 "$root/run/lock"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' in-root "$root" "$here/archives" "$@" 9>&-
}

# The base: the release's minimal system with its updates and security suites, and make.
base=$here/base
if [ ! -e "$base/.complete" ]; then
  echo "== laying a Debian $release base in $base ($mirror)"
  remove_root "$base.new"
  remove_root "$base"
  # In a mount namespace of its own, so that the mounts it makes end with it however it ends.
  unshare --mount --propagation private -- debootstrap --variant=minbase \
    --cache-dir="$here/archives" "$release" "$base.new" "$mirror" 9>&-
  cat >"$base.new/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
  in_root "$base.new" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make >/dev/null'
  touch "$base.new/.complete"
  mv "$base.new" "$base"
fi

# A fresh copy of the base for this run, removed at the end whatever happens.
run=$here/run
remove_root "$run"
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; remove_root "$run"' EXIT
echo "== copying the Debian $release base"
cp -a "$base" "$run"

case $action in
test)
  mkdir -p "$run/build/tk5063"
  tar -x -C "$run/build/tk5063" -f "${1:?}"
  commit=$(git get-tar-commit-id <"$1" 2>/dev/null || true)
  shift
  echo "== make test on Debian $release${commit:+ (commit ${commit:0:12})}"
  # At the end apt drops the kept downloads that the archive no longer has.
  in_root "$run" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -qq >/dev/null &&
    cd /build/tk5063 && make test "$@"; s=$?; apt-get autoclean -qq; exit $s' make-test "$@"
  ;;
package)
  cp "${1:?}" "$(dirname "$0")/package-start.sh" "$run/root/"
  # The chroot shares the host's abstract sockets, where X servers listen. The host's displays
  # :99 to :108, the ten that xvfb-run -a tries (seeing only the chroot's empty /tmp), are held
  # for the run (those an X server there holds stay its): the chroot's X server has to find a
  # display free on both sides itself, and a program that turned to one of these is refused
  # (bound, not listening). The holder ends with the run, or once this script is gone.
  exec 8< <(exec perl -MSocket -e '
    my $parent = getppid;
    my @held;
    for my $n (99 .. 108) {
      socket(my $s, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
      if (bind($s, pack_sockaddr_un("\0/tmp/.X11-unix/X$n"))) { push @held, $s }
      elsif (!$!{EADDRINUSE}) { die "display :$n: $!\n" }
    }
    $| = 1;
    print scalar(@held), "\n";
    sleep 1 while getppid == $parent;' 9>&-)
  holder=$!
  if ! read -r held <&8; then
    echo "$0: could not hold the host's X displays" >&2
    exit 1
  fi
  exec 8<&-
  echo "== the host's X displays :99 to :108 held ($held by this run, the rest by X servers there)"
  echo "== apt-get install ./$(basename "$1") on Debian $release, then both programs started"
  in_root "$run" bash /root/package-start.sh "/root/$(basename "$1")"
  ;;
esac
