#!/usr/bin/env python3
"""Reads an ADIF (.adi) file on its own, strictly, and prints its records.

Each field is <NAME:LENGTH[:TYPE]>DATA, where DATA is exactly LENGTH bytes;
the header ends with <EOH>, each record with <EOR>. A field whose data runs
past the end of the file, a tag that is not closed, text other than blanks
between a record's last field and its <EOR>, or a record without CALL,
QSO_DATE, TIME_ON, BAND and MODE fails the file (exit 1). Prints one line a
record, "FIELD=value FIELD=value ...", names in upper case.

Usage: read_adif.py FILE
"""
import re
import sys

TAG = re.compile(rb"<([A-Za-z_][A-Za-z0-9_]*)(?::(\d+)(?::[A-Za-z])?)?>")
NEEDED = ("CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE")


def records(data):
    position = 0
    if data[:1] != b"<":  # a file with a header: it ends with <EOH>
        position = data.lower().find(b"<eoh>")
        if position < 0:
            raise ValueError("no <EOH>: the header does not end")
        position += 5
    fields = {}
    while True:
        start = data.find(b"<", position)
        if start < 0:
            if fields or data[position:].strip():
                raise ValueError("the last record has no <EOR>")
            return
        match = TAG.match(data, start)
        if not match:
            raise ValueError(f"a tag at byte {start} is not closed")
        name = match.group(1).upper().decode()
        if name == "EOR":
            missing = [field for field in NEEDED if field not in fields]
            if missing:
                raise ValueError(f"a record without {', '.join(missing)}")
            yield fields
            fields = {}
            position = match.end()
            continue
        if match.group(2) is None:
            raise ValueError(f"the field {name} has no length")
        length = int(match.group(2))
        value = data[match.end():match.end() + length]
        if len(value) != length:
            raise ValueError(f"the field {name} runs past the end of the file")
        fields[name] = value.decode("latin-1")
        position = match.end() + length


def main():
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        for record in records(data):
            print(" ".join(f"{name}={value}" for name, value in record.items()))
    except ValueError as error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
