#!/usr/bin/env python3
"""Checks that every include of src/ follows the layers.

Each folder of src/ is one library (zentclog_library in its CMakeLists.txt).
A file may include the headers of its own folder and of the folders whose
libraries its library names in DEPENDS; the program's main.cpp those of the
libraries the executable links and of their DEPENDS. Outside libraries
belong to one folder each: Hamlib to radio, libmosquitto and OpenSSL to shared_station,
libmicrohttpd to web,
the operating system to platform and terminal. Files are opened only by
platform and terminal too: no other folder includes <fstream> or
<filesystem> or calls fopen, so every write of a file goes through the
platform (whose TryFileOperation is the one way to write a contest's file).

  check_layers.py SRC          exit 0 when every include is allowed
  check_layers.py --planted SRC
                               copies SRC, plants a wrong include, and
                               exits 0 only when the check refuses it
"""
import os
import re
import shutil
import sys
import tempfile

LIBRARY = re.compile(r'zentclog_library\(\s*(\w+)(.*?)\)', re.S)
EXECUTABLE_LINKS = re.compile(r'target_link_libraries\(\s*zentclog\s+PRIVATE(.*?)\)', re.S)
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)

# Headers of outside libraries and of the operating system, and the folders
# that alone may include them.
OWNED_HEADERS = [
    (re.compile(r'hamlib/'), {'radio'}),
    (re.compile(r'mosquitto\.h$|^openssl/'), {'shared_station'}),
    (re.compile(r'microhttpd\.h$'), {'web'}),
    (re.compile(r'alsa/'), {'platform'}),
    (re.compile(r'(unistd|fcntl|termios|poll|signal|pthread|sched|dirent|errno|pty|utmp|netdb)\.h$|^(sys|linux|netinet|arpa)/'),
     {'platform', 'terminal'}),
    (re.compile(r'^(fstream|filesystem)$'), {'platform', 'terminal'}),
]
# The standard library's own ways to open a file, and the folders that alone
# may use them.
FILE_OPENERS = re.compile(r'\b(fopen|freopen|fdopen|tmpfile|ofstream|fstream)\b')
FILE_OPENER_OWNERS = {'platform', 'terminal'}


def depends_of(text):
    match = re.search(r'DEPENDS(.*)', text, re.S)
    return set(re.findall(r'zentclog_(\w+)', match.group(1))) if match else set()


def read_layers(src):
    """Folder -> the folders its files may include, and main.cpp's own set."""
    allowed = {}
    library_folder = {}
    for folder in sorted(os.listdir(src)):
        cmake = os.path.join(src, folder, 'CMakeLists.txt')
        if not os.path.isfile(cmake):
            continue
        text = open(cmake, encoding='utf-8').read()
        libraries = LIBRARY.findall(text)
        if len(libraries) != 1:
            sys.exit(f'{cmake}: {len(libraries)} libraries; a folder is one library')
        name, body = libraries[0]
        library_folder[name.removeprefix('zentclog_')] = folder
        allowed[folder] = depends_of(body)
    folders = {}
    for folder, depends in allowed.items():
        unknown = sorted(d for d in depends if d not in library_folder)
        if unknown:
            sys.exit(f'src/{folder}/CMakeLists.txt: DEPENDS names no library of src/: {", ".join(unknown)}')
        folders[folder] = {folder} | {library_folder[d] for d in depends}
    main_allowed = set()
    app = os.path.join(src, 'app', 'CMakeLists.txt')
    if os.path.isfile(app):
        links = EXECUTABLE_LINKS.search(open(app, encoding='utf-8').read())
        for name in re.findall(r'zentclog_(\w+)', links.group(1) if links else ''):
            main_allowed |= folders[library_folder[name]]
    return folders, main_allowed


def check(src):
    folders, main_allowed = read_layers(src)
    faults = []
    for folder in sorted(folders):
        for root, _, names in os.walk(os.path.join(src, folder)):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                shown = os.path.relpath(path, os.path.dirname(src))
                text = open(path, encoding='latin-1').read()
                mine = main_allowed if (folder, name) == ('app', 'main.cpp') else folders[folder]
                for included in PROJECT_INCLUDE.findall(text):
                    if included in folders and included not in mine:
                        faults.append(f'{shown}: includes {included}/, which its library does not depend on')
                if folder not in FILE_OPENER_OWNERS:
                    code = re.sub(r'//[^\n]*', '', text)
                    for opener in sorted(set(FILE_OPENERS.findall(code))):
                        faults.append(f'{shown}: opens a file with {opener}, which only platform and terminal may')
                for header in SYSTEM_INCLUDE.findall(text):
                    for pattern, owners in OWNED_HEADERS:
                        if pattern.search(header) and folder not in owners:
                            faults.append(f'{shown}: includes <{header}>, which only {" and ".join(sorted(owners))} may')
    return faults


def planted(src):
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, 'src')
        shutil.copytree(src, copy)
        victim = os.path.join(copy, 'logbook', 'qso_record.cpp')
        with open(victim, 'a', encoding='latin-1') as f:
            f.write('#include "entry/entry_state.h"\n')
            f.write('static void Planted() { std::FILE* f = std::fopen("X", "w"); (void)f; }\n')
        faults = check(copy)
    include = [f for f in faults if 'logbook/qso_record.cpp' in f and 'entry/' in f]
    opener = [f for f in faults if 'logbook/qso_record.cpp' in f and 'fopen' in f]
    if include and opener:
        print('the planted include is refused:', include[0])
        print('the planted fopen is refused:', opener[0])
        return 0
    print('the planted include of entry/ or fopen in logbook/qso_record.cpp was not found', file=sys.stderr)
    return 1


def main(argv):
    if len(argv) == 3 and argv[1] == '--planted':
        return planted(argv[2])
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print('every include follows the layers')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
