#!/usr/bin/env python3
"""Loopback SMTP and POP3 servers for the mail tests.

Prints "SMTP <port>" and "POP3 <port>" once listening. Every accepted message
is written to <dir>/msg-<n>.eml with <dir>/msg-<n>.json (envelope, whether the
session was encrypted and logged in). POP3 logins are appended to
<dir>/pop3.log. Runs until stdin closes.
"""
import argparse, base64, json, os, socketserver, ssl, sys, threading

args = None
tls_context = None
counter_lock = threading.Lock()
counter = [0]


class Lines:
    def __init__(self, sock):
        self.sock = sock
        self.file = sock.makefile('rb')

    def start_tls(self):
        self.file.close()
        self.sock = tls_context.wrap_socket(self.sock, server_side=True)
        self.file = self.sock.makefile('rb')

    def send(self, text):
        self.sock.sendall(text.encode() + b'\r\n')

    def read(self):
        line = self.file.readline()
        if not line:
            raise EOFError
        return line.rstrip(b'\r\n')


def credentials_ok(user, password):
    return user == args.user and password == args.password


class Smtp(socketserver.BaseRequestHandler):
    def handle(self):
        io = Lines(self.request)
        tls = False
        authed = False
        mail_from = None
        rcpts = []
        io.send('220 loopback ESMTP')
        try:
            while True:
                line = io.read().decode('utf-8', 'replace')
                verb = line.split(' ', 1)[0].upper()
                arg = line[len(verb):].strip()
                if verb in ('EHLO', 'HELO'):
                    io.send('250-loopback')
                    if not tls:
                        io.send('250-STARTTLS')
                    io.send('250-AUTH PLAIN LOGIN')
                    io.send('250 8BITMIME')
                elif verb == 'STARTTLS':
                    io.send('220 go ahead')
                    io.start_tls()
                    tls = True
                elif verb == 'AUTH':
                    parts = arg.split()
                    if parts[0].upper() == 'PLAIN':
                        if len(parts) > 1:
                            blob = parts[1]
                        else:
                            io.send('334 ')
                            blob = io.read().decode()
                        fields = base64.b64decode(blob).split(b'\0')
                        user, password = fields[1].decode(), fields[2].decode()
                    else:
                        io.send('334 VXNlcm5hbWU6')
                        user = base64.b64decode(io.read()).decode()
                        io.send('334 UGFzc3dvcmQ6')
                        password = base64.b64decode(io.read()).decode()
                    if credentials_ok(user, password):
                        authed = True
                        io.send('235 ok')
                    else:
                        io.send('535 authorization failed')
                elif verb == 'MAIL':
                    address = arg.split(':', 1)[1].strip().strip('<>')
                    if address in args.refuse_from:
                        io.send('550 refused mailfrom because return MX does not exist')
                    else:
                        mail_from = address
                        rcpts = []
                        io.send('250 ok')
                elif verb == 'RCPT':
                    address = arg.split(':', 1)[1].strip().strip('<>')
                    if address in args.refuse:
                        io.send('550 Sorry, no mailbox here by that name. (#5.1.1)')
                    else:
                        rcpts.append(address)
                        io.send('250 ok')
                elif verb == 'DATA':
                    io.send('354 go')
                    body = []
                    while True:
                        raw = io.read()
                        if raw == b'.':
                            break
                        if raw.startswith(b'.'):
                            raw = raw[1:]
                        body.append(raw)
                    with counter_lock:
                        counter[0] += 1
                        n = counter[0]
                    with open(os.path.join(args.dir, 'msg-%d.eml' % n), 'wb') as f:
                        f.write(b'\r\n'.join(body) + b'\r\n')
                    with open(os.path.join(args.dir, 'msg-%d.json' % n), 'w') as f:
                        json.dump({'from': mail_from, 'to': rcpts, 'tls': tls, 'auth': authed}, f)
                    io.send('250 queued')
                elif verb == 'RSET':
                    mail_from, rcpts = None, []
                    io.send('250 ok')
                elif verb == 'NOOP':
                    io.send('250 ok')
                elif verb == 'QUIT':
                    io.send('221 bye')
                    return
                else:
                    io.send('502 unknown')
        except (EOFError, ConnectionError, ssl.SSLError, OSError):
            return


class Pop3(socketserver.BaseRequestHandler):
    def handle(self):
        io = Lines(self.request)
        tls = False
        user = None
        io.send('+OK loopback POP3')
        try:
            while True:
                line = io.read().decode('utf-8', 'replace')
                verb = line.split(' ', 1)[0].upper()
                arg = line[len(verb):].strip()
                if verb == 'CAPA':
                    io.send('+OK')
                    if not tls:
                        io.send('STLS')
                    io.send('USER')
                    io.send('.')
                elif verb == 'STLS':
                    io.send('+OK begin')
                    io.start_tls()
                    tls = True
                elif verb == 'USER':
                    user = arg
                    io.send('+OK')
                elif verb == 'PASS':
                    ok = credentials_ok(user, arg)
                    with open(os.path.join(args.dir, 'pop3.log'), 'a') as f:
                        f.write('%s %s %s\n' % (user, 'tls' if tls else 'plain', 'ok' if ok else 'denied'))
                    io.send('+OK logged in' if ok else '-ERR authorization failed')
                elif verb == 'QUIT':
                    io.send('+OK bye')
                    return
                else:
                    io.send('+OK')
        except (EOFError, ConnectionError, ssl.SSLError, OSError):
            return


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global args, tls_context
    parser = argparse.ArgumentParser()
    parser.add_argument('--dir', required=True)
    parser.add_argument('--cert', required=True)
    parser.add_argument('--key', required=True)
    parser.add_argument('--user', default='loja')
    parser.add_argument('--password', default='segredo')
    parser.add_argument('--refuse', action='append', default=[])
    parser.add_argument('--refuse-from', action='append', default=[])
    args = parser.parse_args()
    tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls_context.load_cert_chain(args.cert, args.key)
    smtp = Server(('127.0.0.1', 0), Smtp)
    pop3 = Server(('127.0.0.1', 0), Pop3)
    for server in (smtp, pop3):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print('SMTP %d' % smtp.server_address[1])
    print('POP3 %d' % pop3.server_address[1])
    sys.stdout.flush()
    sys.stdin.read()
    # Sessions still open must not hold the exit up.
    os._exit(0)


if __name__ == '__main__':
    main()
