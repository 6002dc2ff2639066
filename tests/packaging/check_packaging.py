#!/usr/bin/env python3
"""Checks of the installed layout and the Debian package: validators, a temporary install with the
installed program started from it, the manual pages and the package's contents. Nothing here
installs anything into the system."""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
APP_ID = "io.github.tickmind.Tickmind"
# A guard against a hang (a dialog nobody answers), not a measurement.
DEADLINE_SECONDS = 60


class Failure(Exception):
    pass


def run(cmd, **kwargs):
    try:
        return subprocess.run(cmd, capture_output=True, text=True, **kwargs)
    except FileNotFoundError:
        raise Failure(f"{cmd[0]} is not installed (scripts/deps.sh installs it)")


def check_quiet(cmd, what):
    """The tool must succeed and say nothing at all: its hints and warnings count as faults too."""
    result = run(cmd)
    said = (result.stdout + result.stderr).strip()
    if result.returncode != 0 or said:
        raise Failure(f"{what}: exit {result.returncode}\n{said}")


def installed_files(prefix):
    """Every file a complete install must hold, relative to the prefix."""
    files = ["bin/tickmind", "bin/tickmind-cli",
             "share/tickmind/language/english.lng", "share/tickmind/language/polski.lng",
             "share/tickmind/help/index.html", "share/tickmind/info.dat", "share/tickmind/icons/tickmind.svg",
             "share/applications/tickmind.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
             "share/icons/hicolor/scalable/apps/tickmind.svg",
             "share/man/man1/tickmind.1.gz", "share/man/man1/tickmind-cli.1.gz",
             "share/doc/tickmind/copyright", "share/doc/tickmind/changelog.gz"]
    files += [f"share/icons/hicolor/{s}x{s}/apps/tickmind.png" for s in ICON_SIZES]
    return [os.path.join(prefix, f) if prefix else f for f in files]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failure(f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def start_and_quit(binary, data, env):
    """Starts the installed program, asks it to quit once it listens, and returns its task file."""
    program = subprocess.Popen([binary, "--data-dir", data], env=env, cwd=data,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + DEADLINE_SECONDS
        while True:
            quit_cmd = run([binary, "--data-dir", data, "--quit"], env=env, cwd=data, timeout=DEADLINE_SECONDS)
            if quit_cmd.returncode == 0:
                break
            if program.poll() is not None or time.monotonic() > deadline:
                raise Failure("the installed tickmind did not come up: " + quit_cmd.stderr.strip())
            time.sleep(0.1)
        if quit_cmd.stdout.strip() != "666":
            raise Failure(f"tickmind --quit printed {quit_cmd.stdout!r}, not 666")
        _, err = program.communicate(timeout=DEADLINE_SECONDS)
        if program.returncode != 0:
            raise Failure(f"the installed tickmind ended with {program.returncode}: {err}")
    finally:
        if program.poll() is None:
            program.kill()
            program.communicate()
    with open(os.path.join(data, "tasks.dat"), "rb") as f:
        return f.read()


def check_install(build):
    with tempfile.TemporaryDirectory(prefix="tickmind-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        result = run(["cmake", "--install", build, "--prefix", prefix])
        if result.returncode != 0:
            raise Failure("cmake --install failed:\n" + result.stdout + result.stderr)
        missing = [f for f in installed_files(prefix) if not os.path.isfile(f)]
        if missing:
            raise Failure("not installed: " + ", ".join(missing))
        for s in ICON_SIZES:
            got = png_size(os.path.join(prefix, f"share/icons/hicolor/{s}x{s}/apps/tickmind.png"))
            if got != (s, s):
                raise Failure(f"the {s} pixel icon is {got[0]}x{got[1]}")

        # The installed program alone: no resource override, no data folder of the user's.
        env = {k: v for k, v in os.environ.items()
               if k not in ("TICKMIND_RESOURCES", "TICKMIND_HOME", "DISPLAY", "WAYLAND_DISPLAY")}
        env.update(QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=os.path.join(tmp, "xdg"), HOME=tmp)
        binary = os.path.join(prefix, "bin", "tickmind")
        warning = b"Something wrong with"

        data = os.path.join(tmp, "data")
        os.makedirs(data)
        tasks = start_and_quit(binary, data, env)
        if warning in tasks:
            raise Failure("the installed tickmind warned about its language file:\n" + tasks.decode(errors="replace"))

        # A damaged installed language file must show: the program really reads the prefix's copy.
        english = os.path.join(prefix, "share/tickmind/language/english.lng")
        with open(english, "rb") as f:
            text = f.read()
        with open(english, "wb") as f:
            f.write(text.replace(b"[wnd#01]", b"[wnd#01-damaged]"))
        data = os.path.join(tmp, "data-damaged")
        os.makedirs(data)
        if warning not in start_and_quit(binary, data, env):
            raise Failure("a damaged english.lng in the prefix went unnoticed: the program read another copy")


def check_man(build):
    for page in ("tickmind", "tickmind-cli"):
        path = os.path.join(build, "packaging", "man", page + ".1")
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env)
        if result.returncode != 0 or result.stderr.strip():
            raise Failure(f"man -l {page}.1: exit {result.returncode}\n{result.stderr}")
        if page.upper() not in result.stdout or "EXIT STATUS" not in result.stdout:
            raise Failure(f"man -l {page}.1 rendered no page:\n{result.stdout[:400]}")


def check_package(build, version):
    with tempfile.TemporaryDirectory(prefix="tickmind-package-") as out:
        result = run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake")],
                     cwd=build)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if result.returncode != 0 or len(debs) != 1:
            raise Failure("cpack -G DEB failed:\n" + result.stdout + result.stderr)
        deb = os.path.join(out, debs[0])
        if debs[0] != f"tickmind_{version}_amd64.deb" and not debs[0].startswith(f"tickmind_{version}_"):
            raise Failure(f"unexpected package name {debs[0]}")

        listing = run(["dpkg-deb", "-c", deb]).stdout
        names = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line}
        missing = [f for f in installed_files("/usr") if f not in names]
        if missing:
            raise Failure("not in the package: " + ", ".join(missing) + "\n" + listing)

        info = run(["dpkg-deb", "-I", deb])
        fields = {}
        for line in info.stdout.splitlines():
            if line.startswith(" ") and ":" in line and not line.startswith("  "):
                key, _, value = line.strip().partition(":")
                fields[key] = value.strip()
        expected = {"Package": "tickmind", "Version": version, "Section": "utils", "Maintainer": "The Tickmind project <packaging@tickmind.invalid>"}
        for key, value in expected.items():
            if fields.get(key) != value:
                raise Failure(f"control field {key} is {fields.get(key)!r}, not {value!r}\n{info.stdout}")
        if "Homepage" in fields:
            raise Failure("the package names a home page, but the project has none yet")
        depends = fields.get("Depends", "")
        for library in ("libc6", "libqt6core6", "libqt6widgets6", "libqt6network6", "libqt6multimedia6",
                        "libcanberra0", "libqt6svg6", "libqt6keychain1", "libsecret-1-0"):
            if library not in depends:
                raise Failure(f"Depends lacks {library}: {depends}")

        lint = run(["lintian", "--tag-display-limit", "0", deb])
        problems = [line for line in lint.stdout.splitlines() if line.startswith(("E:", "W:"))]
        if problems or lint.returncode != 0:
            raise Failure("lintian:\n" + "\n".join(problems) + "\n" + lint.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=("desktop", "metainfo", "install", "man", "package"))
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    a = parser.parse_args()
    try:
        if a.check == "desktop":
            check_quiet(["desktop-file-validate", os.path.join(a.source, "packaging", "tickmind.desktop")],
                        "desktop-file-validate")
        elif a.check == "metainfo":
            for name in (f"{APP_ID}.metainfo.xml", "screenshots-check.metainfo.xml"):
                path = os.path.join(a.build, "packaging", name)
                result = run(["appstreamcli", "validate", "--no-net", "--pedantic", path])
                if result.returncode != 0:
                    raise Failure(f"appstreamcli validate {name}:\n{result.stdout}{result.stderr}")
        elif a.check == "install":
            check_install(a.build)
        elif a.check == "man":
            check_man(a.build)
        else:
            check_package(a.build, a.version)
    except (Failure, subprocess.TimeoutExpired) as e:
        print(f"FAILED: {e}", file=sys.stderr)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
