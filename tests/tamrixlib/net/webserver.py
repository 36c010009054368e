"""Prints its port, closes its output and answers each request with what it was asked."""
import os
from http.server import BaseHTTPRequestHandler, HTTPServer


class Mirror(BaseHTTPRequestHandler):
    def do_GET(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        answer = f"{self.command} {self.path} {self.headers['User-Agent']} {self.headers['Content-Type']}\r\n{body}"
        self.send_response(404 if self.path == "/missing" else 200)
        self.send_header("Content-Length", len(answer) + (100 if self.path == "/cut" else 0))
        self.send_header("ETag", '"v1"')
        self.end_headers()
        self.wfile.write(answer.encode())

    do_POST = do_GET


server = HTTPServer(("127.0.0.1", 0), Mirror)
print(server.server_port, flush=True)
for stream in (1, 2):
    os.dup2(os.open(os.devnull, os.O_WRONLY), stream)
server.serve_forever()
