#!/usr/bin/env bash
# Makes, on the spot, the certificate for serving the browser build over HTTPS to a phone on the
# network: a local authority (ca.crt, which the phone is told to trust) and a server certificate it
# signs for ADDRESS (cert.pem). Usage: scripts/make-cert.sh ADDRESS DIR
# The private keys stay in DIR, readable by this user only. The authority is kept across runs, so a
# phone trusts it once; the server certificate is remade when the addresses change.
set -euo pipefail
address=${1:?usage: make-cert.sh ADDRESS DIR}
dir=${2:?usage: make-cert.sh ADDRESS DIR}
umask 077
mkdir -p "$dir"
chmod 700 "$dir"

# 0.0.0.0 serves on every interface: name each of this machine's addresses.
names=()
if [[ $address == 0.0.0.0 ]]; then
    for a in $(hostname -I 2>/dev/null) 127.0.0.1; do names+=("$a"); done
else
    names+=("$address")
fi
san=""
for n in "${names[@]}"; do
    if [[ $n =~ ^[0-9.]+$ || $n == *:* ]]; then san+="IP:$n,"; else san+="DNS:$n,"; fi
done
san=${san%,}

if [[ ! -f $dir/ca.key || ! -f $dir/ca.crt ]]; then
    openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 825 -keyout "$dir/ca.key" -out "$dir/ca.crt" \
        -subj "/CN=Runway Runner on $(hostname)" \
        -addext "basicConstraints=critical,CA:TRUE,pathlen:0" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
fi
if [[ ! -f $dir/cert.pem || ! -f $dir/key.pem || "$(cat "$dir/san" 2>/dev/null)" != "$san" ]]; then
    openssl req -newkey rsa:2048 -nodes -sha256 -keyout "$dir/key.pem" -out "$dir/server.csr" \
        -subj "/CN=${names[0]}" 2>/dev/null
    # Phones refuse server certificates valid for more than 825 days; a year is plenty here.
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' \
        "$san" > "$dir/server.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial -sha256 \
        -days 365 -extfile "$dir/server.ext" -out "$dir/cert.pem" 2>/dev/null
    rm -f "$dir/server.csr" "$dir/server.ext"
    printf '%s' "$san" > "$dir/san"
fi
chmod 600 "$dir"/*.key "$dir/key.pem"
chmod 644 "$dir/ca.crt" "$dir/cert.pem"
