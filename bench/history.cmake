# zentclog --import: 200 EDI files of 50 000 contacts into a database of
# 9 000 entries, time and peak heap.
zentclog_bench(history_import SOURCES history_import.cpp DEPENDS zentclog_history)
