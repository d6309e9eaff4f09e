# The clients of line-oriented servers (the chat, the DX cluster): the TCP
# connection, the line splitter, the link's thread and what it hands over.
target_sources(zentclog_platform PRIVATE
  net/host_port.cpp
  net/line_link.cpp
  net/line_splitter.cpp
  net/link_status.cpp
  net/outside_text.cpp
  net/tcp_connection.cpp)
