"""peer.py PORT: a peer that shares no code with the library. It reads one file and answers with it reversed."""
import socket
import sys
import zlib
from xml.etree import ElementTree

connection = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
stream = connection.makefile("rb")
header = ElementTree.fromstring(b"".join(iter(lambda: stream.read(1), b"\0")))
assert [child.tag for child in header] == ["DataType", "Name", "FileSize", "Compressed", "CompressedSize"]
assert (header.findtext("DataType"), header.findtext("Name"), header.findtext("Compressed")) == ("1", "scéna", "1")
content = zlib.decompress(stream.read(int(header.findtext("CompressedSize"))))
assert len(content) == int(header.findtext("FileSize"))

packed = zlib.compress(content[::-1])
connection.sendall(f"<root><DataType>1</DataType><FileSize>{len(content)}</FileSize><Compressed>1</Compressed>"
                   f"<CompressedSize>{len(packed)}</CompressedSize></root>\0".encode() + packed)
